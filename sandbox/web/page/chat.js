const chat = App.components.Chat = {
    needsCursor: true,
    maxLines: 100,
    history: [],
    historyPosition: 0,
    /** Set when the game closed the chat for the Escape key, so that the same press doesn't pause too. */
    usedEscape: false,

    add(text, color) {
        const lines = byId('chat-lines');
        lines.append(create('div', {}, ...colorize(text, color)));
        if (lines.childElementCount > this.maxLines)
            lines.firstChild.remove();
        lines.scrollTop = lines.scrollHeight;
    },

    open() {
        if (hud.useChat && hud.chatStatus && !cursorStatus)
            showInterface('Chat');
    },

    close() {
        this.usedEscape = Boolean(this.mounted);
        hideInterface('Chat');
    },

    show() {
        this.historyPosition = this.history.length;
        byId('chat-lines').classList.add('reading');
        Object.assign(byId('chat-input'), { hidden: false, value: '' }).focus();
    },

    hide() {
        byId('chat-input').blur();
        byId('chat-input').hidden = true;
        const lines = byId('chat-lines');
        lines.classList.remove('reading');
        lines.scrollTop = lines.scrollHeight;
    },

    /** While typing, the lines above scroll back by the wheel or a page at a time. */
    page(direction) {
        const lines = byId('chat-lines');
        lines.scrollTop += direction * lines.clientHeight * 0.8;
    },

    submit() {
        const text = byId('chat-input').value;
        hideInterface('Chat');
        if (text) {
            this.history.push(text);
            send('sendChatInput', { text });
        }
    },

    recall(step) {
        this.historyPosition = Math.max(0, Math.min(this.history.length, this.historyPosition + step));
        byId('chat-input').value = this.history[this.historyPosition] ?? '';
    },
};

byId('chat-input').onsubmit = () => chat.submit();
byId('chat-input').onblur = () => hideInterface('Chat');
byId('chat-input').onkeydown = event => {
    const action = { Enter: () => chat.submit(), ArrowUp: () => chat.recall(-1), ArrowDown: () => chat.recall(1),
        PageUp: () => chat.page(-1), PageDown: () => chat.page(1) }[event.key];
    action?.();
    return !action;
};
