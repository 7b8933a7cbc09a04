// The object editor's bar: the mode of a drag, and save or cancel. The gizmo itself is the game's.

const editorModes = [['move', 'Двигать'], ['rotate', 'Вращать'], ['scale', 'Растягивать']];

function createObjectEditor() {
    const bar = create('div', { id: 'object-editor' });
    Object.assign(bar.style, {
        position: 'absolute', bottom: '12px', left: '50%', transform: 'translateX(-50%)', display: 'flex', gap: '6px',
    });
    const buttons = {};
    const button = (action, text) => {
        const element = create('button', { type: 'button' }, text);
        element.onclick = () => send('objectEditor', { action });
        bar.append(element);
        return buttons[action] = element;
    };

    return {
        needsCursor: false,

        show() {
            const [hasScale, mode] = Array.isArray(this.stringParam) ? this.stringParam : [false, 'move'];
            bar.replaceChildren();
            for (const [action, text] of editorModes)
                button(action, text).hidden = action === 'scale' && !hasScale;
            button('save', 'Сохранить');
            button('cancel', 'Отмена');
            this.setActive(mode);
            document.body.append(bar);
            renderHud();
        },

        hide() {
            bar.remove();
            renderHud();
        },

        setActive(mode) {
            for (const [action] of editorModes)
                buttons[action].style.fontWeight = action === mode ? 'bold' : 'normal';
        },
    };
}

App.components.ObjectEditor = createObjectEditor();

// While the editor has them, touches outside the page's buttons go to the game, in fractions of the window.
const forwardTouches = name => event => {
    if (event.target.closest('button'))
        return;
    for (const touch of event.changedTouches) {
        const x = touch.clientX / window.innerWidth, y = touch.clientY / window.innerHeight;
        window.wpe.postMessage(`!${name}&${touch.identifier}&${x}&${y}&${event.target.id}`);
    }
};
const touchForwarders = [['touchstart', 'touchStart'], ['touchmove', 'touchMove'], ['touchend', 'touchEnd']]
    .map(([type, name]) => [type, forwardTouches(name)]);

window.startCaptureTouchEvents = () => touchForwarders.forEach(([type, f]) => document.addEventListener(type, f));
window.stopCaptureTouchEvents = () => touchForwarders.forEach(([type, f]) => document.removeEventListener(type, f));
