// What the game expects of any page: the application object, its store, its interfaces and the callbacks.

const byId = id => document.getElementById(id);
const send = (type, values = {}) => window.wpe.postMessage({ type, ...values });
const callServer = (...args) => send('sendClientEvent', { event: 0, args });

/** Children that are strings become text, never markup. */
function create(tag, properties = {}, ...children) {
    const element = Object.assign(document.createElement(tag), properties);
    element.append(...children);
    return element;
}

/** Text with the game's colour tags, such as "{FFFFFF}", as elements. */
function colorize(text, color = 'FFFFFF') {
    const parts = [color, ...text.split(/\{([0-9a-f]{6})\}/i)];
    const spans = [];
    for (let i = 0; i < parts.length; i += 2) {
        spans.push(create('span', {}, parts[i + 1]));
        spans.at(-1).style.color = `#${parts[i].slice(0, 6)}`;
    }
    return spans;
}

/** The game sets fields by assignment; this calls `render` after each. */
const reactive = (fields, render) => new Proxy(fields, {
    set(target, key, value) {
        target[key] = value;
        render();
        return true;
    },
});

const mutations = {};

window.App = {
    /** By name. One that is on the screen is `mounted`; `show` and `hide` put it there and take it away. */
    components: {},
    $store: { commit: (name, value) => mutations[name](value) },
};

window['interface'] = name => App.components[name];

/** The cursor is the page's while anything on the screen needs it. */
let cursorStatus;
function updateCursor() {
    const status = Object.values(App.components).some(component => component.mounted && component.needsCursor);
    if (status !== cursorStatus)
        send('setCursorStatus', { status: cursorStatus = status });
}

function setMounted(name, mounted) {
    const component = App.components[name];
    if (!component || Boolean(component.mounted) === mounted)
        return;
    component.mounted = mounted;
    mounted ? component.show() : component.hide();
    updateCursor();
}

window.showInterface = name => setMounted(name, true);
window.hideInterface = window.closeInterface = name => setMounted(name, false);

let readinessTimer;
window.startUpdateReadinessToReceiveMessages = () => {
    send('readyToReceiveMessages');
    readinessTimer = setInterval(() => send('readyToReceiveMessages'), 500);
};
window.stopUpdateReadinessToReceiveMessages = () => clearInterval(readinessTimer);
window.onEngineInitialized = () => showInterface('Hud');

// A desktop has keys, so the page draws no keyboard of its own and only needs to know which kind is up.
window.showKeyboard = kind => { App.keyboard = kind; };
window.setInputFocus = focused => { App.inputFocused = focused; };
window.hideKeyboard = () => window.currentKeyboardInput?.blur();
window.nativeKeyboardInput = text => {
    const input = window.currentKeyboardInput;
    input.value = text;
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new Event('submit'));
};
window.onSendPhotosResponse = (requestType, status) => console.log(`Upload ${requestType}: ${status}`);
