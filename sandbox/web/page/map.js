/** The big map, opened with M: the town around the square, the server's icons, the checkpoint, the route to the
 * waypoint and the player. A click sets the waypoint there; a right click removes it. East is right, north is up. */
const mapSpan = 1400; // metres from the left edge to the right
const mapIconColours = ['#e8524a', '#f0b43c', '#62c462', '#4aa8e8', '#b07ce8', '#e87cc0'];
/** The picture of the whole city from above, north up, that the minimap shows too, among the resources beside the page. */
const mapPicture = Object.assign(new Image(), { src: '../Assets/Textures/Common/Map/Map.png' });
const mapPictureSpan = 12000; // metres that its side covers, centred on the origin
mapPicture.onload = () => bigMap.draw();

const bigMap = App.components.Map = {
    needsCursor: true,
    /** Set when Escape closed the map, so that the same press doesn't pause too. */
    usedEscape: false,
    checkpoint: null,
    icons: new Map(),
    route: [],
    player: null,

    setCheckpoint(x, y) { this.checkpoint = { x, y }; this.draw(); },
    disableCheckpoint() { this.checkpoint = null; this.draw(); },
    setMapIcon(index, x, y, image) { this.icons.set(index, { x, y, image }); this.draw(); },
    removeMapIcon(index) { this.icons.delete(index); this.draw(); },

    show() {
        byId('map').hidden = false;
        const refresh = () => send('messagesPack', { messages: [{ type: 'updateNavigationPath' }, { type: 'requestUpdatePosition' }] });
        refresh();
        this.timer = setInterval(refresh, 500);
    },
    hide() {
        clearInterval(this.timer);
        byId('map').hidden = true;
    },

    /** Pixels of the canvas for a place east and north of the origin. */
    toCanvas(canvas, x, y) {
        const scale = canvas.width / mapSpan;
        return [canvas.width / 2 + x * scale, canvas.height / 2 - y * scale];
    },

    draw() {
        const canvas = byId('map-canvas');
        if (!this.mounted || !canvas)
            return;
        const pen = canvas.getContext('2d');
        pen.fillStyle = '#2a5a7c';
        pen.fillRect(0, 0, canvas.width, canvas.height);
        if (mapPicture.naturalWidth) {
            const pixels = mapPicture.naturalWidth / mapPictureSpan, side = mapSpan * pixels;
            const corner = (mapPictureSpan - mapSpan) / 2 * pixels;
            pen.drawImage(mapPicture, corner, corner, side, side, 0, 0, canvas.width, canvas.height);
        } else {
            const [left, top] = this.toCanvas(canvas, -540, 540), [right, bottom] = this.toCanvas(canvas, 540, -540);
            pen.fillStyle = '#6f9a58';
            pen.fillRect(left, top, right - left, bottom - top);
        }
        const dot = (x, y, radius, colour) => {
            const [px, py] = this.toCanvas(canvas, x, y);
            pen.beginPath();
            pen.arc(px, py, radius, 0, 2 * Math.PI);
            pen.fillStyle = colour;
            pen.fill();
            pen.strokeStyle = '#fff';
            pen.lineWidth = 2;
            pen.stroke();
        };
        if (this.route.length > 1) {
            pen.beginPath();
            this.route.forEach(([x, , z], i) => { const [px, py] = this.toCanvas(canvas, x, z); i ? pen.lineTo(px, py) : pen.moveTo(px, py); });
            pen.strokeStyle = '#d23cf0';
            pen.lineWidth = 5;
            pen.stroke();
        }
        this.icons.forEach(({ x, y, image }) => dot(x, y, 7, mapIconColours[image % mapIconColours.length]));
        if (this.checkpoint)
            dot(this.checkpoint.x, this.checkpoint.y, 8, '#d4202a');
        if (this.player)
            dot(this.player.x, this.player.y, 6, '#ffd23c');
    },
};

window.onNavigationPathUpdated = route => { bigMap.route = route; bigMap.draw(); };
window.onDestinationReached = () => { bigMap.route = []; bigMap.draw(); };
window.onUpdateLocalPosition = (x, y) => { bigMap.player = { x, y }; bigMap.draw(); };

addEventListener('DOMContentLoaded', () => {
    const canvas = byId('map-canvas');
    const placeOf = event => {
        const box = canvas.getBoundingClientRect(), scale = mapSpan / box.width;
        return { x: (event.clientX - box.left - box.width / 2) * scale, y: (box.top + box.height / 2 - event.clientY) * scale };
    };
    canvas.addEventListener('click', event => send('onMapClick', { position: placeOf(event) }));
    canvas.addEventListener('contextmenu', event => { event.preventDefault(); send('resetWaypoint'); });
});

addEventListener('keydown', event => {
    const shown = bigMap.mounted;
    if ((event.key === 'm' || event.key === 'M' || (shown && event.key === 'Escape')) && (shown || !cursorStatus)) {
        event.preventDefault();
        bigMap.usedEscape = event.key === 'Escape';
        setMounted('Map', !shown);
    }
});
