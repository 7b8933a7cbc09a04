const setBar = (id, percent) => { byId(id).style.width = `${Math.max(0, Math.min(100, percent))}%`; };

/** Weapon numbers below this are fists, clubs and blades, whose count is not worth showing. */
const firstGun = 16;

function renderHud() {
    const { info } = hud;
    byId('hud-id').textContent = info.id;
    byId('hud-online').textContent = info.rovodi;
    setBar('hud-health', info.health);
    setBar('hud-armour', info.armour);
    byId('hud-armour').parentElement.hidden = info.armour <= 0;
    const showsAmmo = info.weapon >= firstGun && (info.ammoInClip > 0 || info.totalAmmo > 0);
    byId('hud-weapon').textContent = showsAmmo ? `${info.ammoInClip} / ${info.totalAmmo}` : '';
    byId('chat').hidden = !(hud.useChat && hud.chatStatus);
    // The object editor's bar takes the hint's place at the bottom.
    byId('hint').hidden = !hud.hasNearestVehicle || !byId('speedometer').hidden || Boolean(byId('object-editor'));
}

let speedometerTimer;

const hud = App.components.Hud = reactive({
    useChat: false,
    chatStatus: true,
    hasNearestVehicle: false,
    info: reactive({ id: '–', rovodi: 1, health: 100, armour: 0, weapon: 0, ammoInClip: 0, totalAmmo: 0 }, renderHud),
    speedometer: { maxSpeed: 200 },
    $refs: { chat },

    show() { byId('hud').hidden = false; send('setHudStatus', { status: true }); },
    hide() { byId('hud').hidden = true; send('setHudStatus', { status: false }); },

    /** In km/h. It comes ten times a second while the player sits in a vehicle, and nothing says when that ends. */
    setSpeed(speed) {
        const showSpeedometer = shown => {
            if (byId('speedometer').hidden !== shown)
                return;
            byId('speedometer').hidden = !shown;
            nativeElements.showSpeed(byId('speed').textContent, shown);
            renderHud();
        };
        const rounded = String(Math.round(Math.abs(speed)));
        if (byId('speed').textContent !== rounded) {
            byId('speed').textContent = rounded;
            setBar('speed-bar', rounded / this.speedometer.maxSpeed * 100);
            nativeElements.showSpeed(rounded, !byId('speedometer').hidden);
        }
        showSpeedometer(true);
        clearTimeout(speedometerTimer);
        speedometerTimer = setTimeout(() => showSpeedometer(false), 800);
    },
}, renderHud);

App.components.Players = {
    needsCursor: true,

    show() {
        const refresh = () => send('messagesPack', { messages: [{ type: 'updatePlayers' }, { type: 'updatePlayersList' }] });
        refresh();
        this.timer = setInterval(refresh, 1000);
        byId('players').hidden = false;
    },

    hide() {
        clearInterval(this.timer);
        byId('players').hidden = true;
    },
};

window.onUpdatePlayersList = list => byId('players-rows').replaceChildren(...[list.local, ...list.players].map(player =>
    create('tr', {}, ...[player.id, player.name, player.score, player.ping].map(value => create('td', {}, String(value))))));

addEventListener('keydown', event => {
    const shown = App.components.Players.mounted;
    if (event.key === 'Tab' && (shown || !cursorStatus)) {
        event.preventDefault();
        setMounted('Players', !shown);
    }
});
