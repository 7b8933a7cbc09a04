// What the weapon in hand shows: the crosshair while aiming, the camera's flash and the note of a saved photo.

/** In rem: the crosshair's gap at no dispersion, and how much one unit of dispersion widens it. */
const crosshairGap = { base: .35, perUnit: .6 };

const aim = {
    on: false,
    dispersion: .1,
};

function renderCrosshair() {
    byId('crosshair').hidden = !aim.on;
    byId('crosshair').style.setProperty('--gap', `${crosshairGap.base + aim.dispersion * crosshairGap.perUnit}rem`);
}

Object.assign(App.components.Hud, {
    setAim(on) {
        aim.on = Boolean(on);
        renderCrosshair();
    },
    /** About 0.1 at rest and 2 right after a shot. */
    setAimDispersion(dispersion) {
        const value = Number(dispersion);
        aim.dispersion = Number.isFinite(value) ? Math.max(0, Math.min(10, value)) : aim.dispersion;
        renderCrosshair();
    },
});

/** Runs a one-off CSS animation again from its start. */
function replay(element, className) {
    element.classList.remove(className);
    void element.offsetWidth;
    element.classList.add(className);
}

App.components.Camera = {
    onShootTaken() { replay(byId('flash'), 'flashing'); },
};

let toastTimer;
window.onTakePhoto = path => {
    const toast = byId('toast');
    toast.textContent = `Photo saved: ${path}`;
    toast.hidden = false;
    replay(toast, 'fading');
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { toast.hidden = true; }, 3000);
};
