// The speedometer's dial and figures are drawn by the game under the page. The game says when it listens; nothing is
// sent before. Lengths are in page pixels, which the game scales to the window by the size the page reports.

const pixels = value => ({ type: 'Pixel', value });

/** In page pixels: the dial sits left of the speedometer's box, which is 1.6rem from the corner and 11rem wide. */
const dialSize = 72;
const dialGap = 12;

const dialPlace = () => {
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
    return {
        left: window.innerWidth - 12.6 * rem - dialGap - dialSize,
        top: window.innerHeight - 1.6 * rem - dialSize,
    };
};

const nativeElements = window.nativeElements = {
    ready: false,
    shown: false,
    figures: '0',

    onReadyToReceiveMessages() {
        if (this.ready)
            return;
        this.ready = true;
        this.reportSize();
        window.addEventListener('resize', () => { this.reportSize(); this.send('updateNativeElement'); });
        this.send('createNativeElement');
    },

    /** A page that isn't laid out yet has no size to tell. */
    reportSize() {
        if (window.innerWidth > 0 && window.innerHeight > 0)
            send('updateScreenSize', { width: window.innerWidth, height: window.innerHeight });
    },

    /** What the dial and its figures look like now, in the order a parent comes before its children. */
    describe() {
        const { left, top } = dialPlace();
        const display = this.shown ? 'flex' : 'none';
        const dial = {
            display, left: pixels(left), top: pixels(top), width: pixels(dialSize), height: pixels(dialSize),
            opacity: 1, src: 'speedometer.svg', justifyContent: 'center', alignItems: 'center',
        };
        const figures = {
            display, position: 'relative', parent: 'native-dial', left: 'auto', top: 'auto', width: 'auto',
            height: 'auto', opacity: 1, value: this.figures, scale: 1, font: 'Roboto-Bold', fontSize: 20,
            color: [1, 1, 1], shadow: { color: [0, 0, 0, 0.8], offsetX: 1, offsetY: 1, blurRadius: 1 },
        };
        return [['native-dial', 'image', dial], ['native-speed', 'text', figures]];
    },

    send(type) {
        if (!this.ready)
            return;
        for (const [elementID, elementType, element] of this.describe()) {
            if (type === 'updateNativeElement')
                delete element.parent;
            send(type, { elementID, elementType, element });
        }
    },

    /** The figures in km/h, and whether the speedometer is on the screen. */
    showSpeed(figures, shown) {
        if (figures === this.figures && shown === this.shown)
            return;
        this.figures = figures;
        this.shown = shown;
        this.send('updateNativeElement');
    },
};
