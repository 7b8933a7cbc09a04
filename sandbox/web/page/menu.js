const menu = App.components.Menu = {
    needsCursor: true,
    page: 'pause',
    homePage: 'pause', // where the settings lead back to
    servers: {},
    selectedServer: '-1',

    setPage(page) {
        this.page = page;
        document.activeElement.blur();
        if (page === 'settings')
            settings.edit();
        else
            this.homePage = page;
        for (const section of byId('menu').children)
            section.hidden = section.id !== `page-${page}`;
        byId('menu').classList.toggle('opaque', this.homePage === 'welcome');
    },

    show() {
        this.setPage(this.page);
        byId('menu').hidden = false;
    },

    hide() {
        document.activeElement.blur();
        byId('menu').hidden = true;
    },

    get server() {
        return this.selectedServer in this.servers ? this.selectedServer : Object.keys(this.servers)[0];
    },

    renderServers() {
        byId('servers').replaceChildren(...Object.entries(this.servers).map(([id, server]) => create('button',
            { className: id === this.server ? 'chosen' : '', onclick: () => mutations['menu/setSelectedServer'](id) },
            server.name ?? `Сервер ${id}`, create('span', { className: 'quiet' }, `${server.ip}:${server.port}`))));
        byId('play').disabled = this.server === undefined;
    },

    play() {
        const nickName = byId('nickname').value.trim();
        byId('nickname-hint').hidden = Boolean(nickName);
        if (!nickName)
            return byId('nickname').focus();
        if (this.server === undefined)
            return;
        send('saveConnectInfo', { server: this.server, nickName });
        send('startGame');
        hideInterface('Menu');
        this.setPage('pause');
    },
};

Object.assign(mutations, {
    'menu/setServers'(servers) {
        Object.assign(menu, { servers }).renderServers();
        requestAnimationFrame(() => console.log('The server menu is up'));
    },
    'menu/setSelectedServer'(selectedServer) { Object.assign(menu, { selectedServer }).renderServers(); },
    'menu/setRovodi'(count) { byId('menu-online').textContent = count ?? '–'; },
    'menu/setNickName'(name) { byId('nickname').value ||= name; },
});

byId('play').onclick = () => menu.play();
byId('nickname').oninput = () => { byId('nickname-hint').hidden = true; };
byId('resume').onclick = () => hideInterface('Menu');
byId('close-settings').onclick = () => menu.setPage(menu.homePage);
for (const button of document.querySelectorAll('[data-page]'))
    button.onclick = () => menu.setPage(button.dataset.page);
for (const button of document.querySelectorAll('[data-exit]'))
    button.onclick = () => send('exitGame');

// Enter presses the main button of whatever is on top, unless another button has the focus.
addEventListener('keydown', event => {
    if (event.key !== 'Enter' || event.defaultPrevented || event.target.matches('footer button'))
        return;
    const mainButtons = [...document.querySelectorAll('button.primary')].filter(button => button.offsetParent);
    mainButtons.at(-1)?.click();
});

addEventListener('keyup', event => {
    if (event.key !== 'Escape')
        return;
    if (chat.usedEscape || bigMap.usedEscape)
        chat.usedEscape = bigMap.usedEscape = false;
    else if (App.components.Players.mounted)
        hideInterface('Players');
    else if (menu.page === 'settings')
        menu.setPage(menu.homePage);
    else if (menu.page === 'pause')
        setMounted('Menu', !menu.mounted);
});
