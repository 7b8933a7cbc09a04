const choice = (labels, values = labels.map((_, index) => index)) => (value, set) => labels.map((label, index) =>
    create('button', { className: values[index] === value ? 'chosen' : '', onclick: () => set(values[index]) }, label));

const toggle = choice(['Выкл', 'Вкл'], [false, true]);

const percent = min => (value, _, setQuietly) => {
    const output = create('output', {}, `${Math.round(value)}%`);
    const oninput = event => {
        setQuietly(Number(event.target.value));
        output.value = `${event.target.value}%`;
    };
    return [create('input', { type: 'range', min, max: 100, step: 5, value, oninput }), output];
};

const line = (value, _, setQuietly) =>
    [create('input', { value, spellcheck: false, oninput: event => setQuietly(event.target.value) })];

const isCustom = values => values.customEnabled;

/** The key in the game's messages, its label, its control, and when it can be changed. */
const settingRows = [
    ['graphicsQuality', 'Качество графики', choice(['Мин.', 'Низкое', 'Среднее', 'Высокое', 'Макс.'])],
    ['customEnabled', 'Свои значения', toggle],
    ['maxFPS', 'Кадров в секунду', choice(['30', '60', '90', '120'], [30, 60, 90, 120]), isCustom],
    ['resolution', 'Разрешение', percent(30), isCustom],
    ['drawDistance', 'Дальность прорисовки', percent(10), isCustom],
    ['texturesQuality', 'Текстуры', choice(['Низкие', 'Средние', 'Высокие']), isCustom],
    ['shadowsQuality', 'Тени', choice(['Выкл', '1', '2', '3', '4']), isCustom],
    ['antiAliasing', 'Сглаживание', choice(['Выкл', '2×', '4×', '8×']), isCustom],
    ['postProcessing', 'Постобработка', toggle, isCustom],
    ['vSync', 'Верт. синхронизация', toggle],
    ['soundsVolume', 'Громкость', percent(0)],
    ['useNativeKeyboard', 'Системная строка ввода', toggle],
    ['updateChannel', 'Канал обновлений', line],
    ['customInterfaces', 'Своя страница', toggle, () => App.isDevelopment],
    ['customInterfacesAddress', 'Адрес страницы', line, values => App.isDevelopment && values.customInterfaces],
];

const settings = {
    saved: {},
    draft: {},

    edit() {
        this.draft = { ...this.saved };
        this.render();
    },

    render() {
        byId('capacity').textContent = this.saved.capacity ?? '–';
        byId('settings-rows').replaceChildren(...settingRows.map(([key, label, control, isActive = () => true]) => {
            const setQuietly = value => { this.draft[key] = value; };
            const set = value => {
                setQuietly(value);
                this.render();
            };
            return create('div', { className: isActive(this.draft) ? 'setting' : 'setting inactive', id: `setting-${key}` },
                label, create('div', {}, ...control(this.draft[key], set, setQuietly)));
        }));
    },
};

mutations['settings/setSettings'] = values => {
    Object.assign(settings.saved, values);
    settings.edit();
};

byId('save-settings').onclick = () => send('saveSettings', { settings: settings.draft });
