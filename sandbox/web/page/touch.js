// The controls for play by touch: a stick to walk, a button to jump and a pad to look. The game makes each one a
// device control at its path, so the actions bound there take it as they would a gamepad, a key or the mouse. The
// game reports only half of each move, so a full deflection of the stick is sent as 0.5.

const touchControls = [
    { id: 'touch-stick', kind: 'onScreenJoystickCreate', path: '<Gamepad>/leftStick' },
    { id: 'touch-jump', kind: 'onScreenButtonCreate', path: '<Keyboard>/leftShift' },
    { id: 'touch-look', kind: 'onScreenTouchPadCreate', path: '<Pointer>/delta' },
];

const sendControl = (name, ...parts) => window.wpe.postMessage([`!${name}`, ...parts].join('&'));

/** The stick's travel from its middle, -0.5..0.5 each way, with up positive. */
function stickDeflection(element, touch) {
    const box = element.getBoundingClientRect(), radius = box.width / 2;
    const clamp = value => Math.max(-.5, Math.min(.5, value));
    return [clamp((touch.clientX - box.left - radius) / (2 * radius)), clamp((box.top + radius - touch.clientY) / (2 * radius))];
}

/** Each control follows the first finger that lands on it until that finger lifts. */
function followFinger(element, path, onMove) {
    let finger = null, last = null;
    const ours = event => [...event.changedTouches].find(touch => touch.identifier === finger);
    element.addEventListener('touchstart', event => {
        event.preventDefault();
        if (finger !== null)
            return;
        const touch = event.changedTouches[0];
        finger = touch.identifier;
        last = touch;
        sendControl('onScreenControlTouchStart', path);
        onMove?.(touch, last);
    });
    element.addEventListener('touchmove', event => {
        const touch = ours(event);
        if (!touch)
            return;
        event.preventDefault();
        onMove?.(touch, last);
        last = touch;
    });
    const end = event => {
        if (!ours(event))
            return;
        finger = null;
        sendControl('onScreenControlTouchEnd', path);
    };
    element.addEventListener('touchend', end);
    element.addEventListener('touchcancel', end);
}

function createTouchControls() {
    const layer = create('div', { id: 'touch-controls', hidden: true },
        create('div', { id: 'touch-look' }), create('div', { id: 'touch-stick' }, create('i')),
        create('button', { id: 'touch-jump', type: 'button' }, 'Прыжок'));
    byId('hud').append(layer);

    const stick = byId('touch-stick'), knob = stick.firstChild;
    followFinger(stick, touchControls[0].path, touch => {
        const [x, y] = stickDeflection(stick, touch);
        knob.style.transform = `translate(${x * 100}%, ${-y * 100}%)`;
        sendControl('onScreenControlTouchMove', touchControls[0].path, x, y);
    });
    stick.addEventListener('touchend', () => { knob.style.transform = ''; });
    followFinger(byId('touch-jump'), touchControls[1].path);
    followFinger(byId('touch-look'), touchControls[2].path, (touch, last) => {
        const scale = .5 / window.devicePixelRatio;
        sendControl('onScreenControlTouchMove', touchControls[2].path,
            (touch.clientX - last.clientX) * scale, (last.clientY - touch.clientY) * scale);
    });
}

createTouchControls();

/** The game shows them while the player plays by touch. Creating a control that exists does nothing. */
window.showOnScreenControls = shown => {
    if (shown)
        for (const { kind, path } of touchControls)
            send(kind, { controlPath: path });
    byId('touch-controls').hidden = !shown;
};
