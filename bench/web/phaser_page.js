// A peer page: the recorded frame drawn with Phaser as a Phaser game draws
// it: a Scene whose preload loads the frame, the font (load.font) and the
// pictures (load.svg at their raster size), and whose create adds an image a
// picture call (a frame of its texture for a part) and a text a label's line;
// `?busy` changes the distance label in every update.
'use strict';

(function () {
  const f = peerFrame;
  const changing = [];
  let n = 0;
  class Frame extends Phaser.Scene {
    preload() {
      this.load.json('frame', `../frames/${f.name}.json`);
      this.load.once('filecomplete-json-frame', (key, type, frame) => {
        this.load.font(frame.font, '../font.ttf', 'truetype');
        for (const p of frame.pictures) this.load.svg(`p${p.index}`, `../pictures/${p.index}.svg`, { width: p.w, height: p.h });
      });
    }

    create() {
      const frame = this.cache.json.get('frame');
      const pictures = new Map(frame.pictures.map((p) => [p.index, p]));
      for (const call of frame.calls) {
        if (call.kind === 'picture') {
          const key = `p${call.index}`;
          const s = f.sprite(call, pictures.get(call.index));
          let part;
          if (!s.whole) {
            part = s.part.join(',');
            const texture = this.textures.get(key);
            if (!texture.has(part)) texture.add(part, 0, ...s.part);
          }
          this.add.image(s.x, s.y, key, part).setDisplaySize(s.width, s.height).setFlip(s.flipX, s.flipY)
            .setAngle(s.angle).setAlpha(s.alpha);
        } else if (call.kind === 'label') {
          for (const line of f.labelLines(call)) {
            const text = this.add.text(line.x, line.y, line.text, {
              fontFamily: frame.font, fontSize: `${line.size}px`, color: line.colour, stroke: line.outlineColour,
              strokeThickness: line.outline,
            }).setScale(line.scaleX, line.scaleY);
            if (line.changing) changing.push({ text, was: line.text });
          }
        } else if (call.kind === 'fill') {
          const [x, y, w, h] = call.rect;
          this.add.rectangle(x + w / 2, y + h / 2, w, h).setFillStyle(...f.fillOf(call.colour));
        }
      }
      this.game.events.once('postrender', () => f.shown());
    }

    update() {
      if (!f.busy || !window.peerDone) return;
      ++n;
      for (const c of changing) c.text.setText(f.changed(c.was, n));
      f.counted();
    }
  }
  const game = new Phaser.Game({
    type: Phaser.AUTO, width: f.width, height: f.height, backgroundColor: '#3C3F44', banner: false,
    audio: { noAudio: true }, scene: Frame,
    scale: { mode: Phaser.Scale.FIT, autoCenter: Phaser.Scale.CENTER_BOTH },
  });
  window.peerGame = game;
})();
