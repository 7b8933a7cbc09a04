// What a server opens by name: the login form "Auth", and the questions "Window1", "Window2" and so on.

function createDialog(name, { hasPassword, onAnswer }) {
    const element = byId('dialog').content.firstElementChild.cloneNode(true);
    const [accept, decline] = element.querySelectorAll('button');
    const password = element.querySelector('input');
    password.parentElement.hidden = !hasPassword;
    decline.hidden = hasPassword;
    if (hasPassword)
        accept.textContent = 'Войти';

    const answer = (accepted, text) => {
        closeInterface(name);
        onAnswer(accepted, text);
    };
    const dialog = {
        needsCursor: true,
        ready: text => answer(true, text),
        cancel: text => answer(false, text),

        show() {
            element.querySelector('p').replaceChildren(...colorize(this.stringParam));
            byId('dialogs').append(element);
            if (hasPassword) {
                this.$refs = { auth: { password, play: () => this.ready(password.value) } };
                password.focus();
            }
        },

        hide() {
            password.blur();
            password.value = '';
            element.remove();
            delete this.$refs;
        },
    };
    accept.onclick = () => dialog.ready(password.value);
    decline.onclick = () => dialog.cancel('');
    return dialog;
}

App.components.Auth = createDialog('Auth', {
    hasPassword: true,
    onAnswer: (_, password) => callServer('OnPlayerLogin', password),
});

window.openInterface = (name, parameter = '') => {
    const number = name.match(/^Window(\d+)$/)?.[1];
    if (number) {
        App.components[name] ??= createDialog(name, {
            hasPassword: false,
            onAnswer: (accepted, text) => callServer('OnDialogResponse', Number(number), Number(accepted), text),
        });
    }
    if (!App.components[name])
        return console.warn(`There is no interface ${name}`);
    closeInterface(name);
    App.components[name].stringParam = parameter;
    showInterface(name);
};
