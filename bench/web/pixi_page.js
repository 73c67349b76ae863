// A peer page: the recorded frame drawn with pixi.js v8 as a pixi game draws
// it: an Application, its pictures and font through Assets, a Sprite a
// picture call, a Text a label's line; `?busy` changes the distance label in
// every tick.
'use strict';

(async () => {
  const f = peerFrame;
  const app = new PIXI.Application();
  const [frame] = await Promise.all([
    PIXI.Assets.load(`../frames/${f.name}.json`),
    app.init({ width: f.width, height: f.height, background: '#3C3F44', antialias: false }),
  ]);
  f.fit(app.canvas);
  document.body.appendChild(app.canvas);
  const address = (p) => `../pictures/${p.index}.svg`;
  const [textures] = await Promise.all([
    PIXI.Assets.load(frame.pictures.map(address)),
    PIXI.Assets.load({ src: '../font.ttf', data: { family: frame.font } }),
  ]);
  const pictures = new Map(frame.pictures.map((p) => [p.index, { ...p, texture: textures[address(p)] }]));
  const changing = [];
  for (const call of frame.calls) {
    if (call.kind === 'picture') {
      const p = pictures.get(call.index);
      const s = f.sprite(call, p);
      const texture = s.whole ? p.texture : new PIXI.Texture({ source: p.texture.source, frame: new PIXI.Rectangle(...s.part) });
      const sprite = new PIXI.Sprite(texture);
      sprite.anchor.set(0.5);
      sprite.position.set(s.x, s.y);
      sprite.width = s.width;
      sprite.height = s.height;
      if (s.flipX) sprite.scale.x *= -1;
      if (s.flipY) sprite.scale.y *= -1;
      sprite.angle = s.angle;
      sprite.alpha = s.alpha;
      app.stage.addChild(sprite);
    } else if (call.kind === 'label') {
      for (const line of f.labelLines(call)) {
        const text = new PIXI.Text({
          text: line.text,
          style: { fontFamily: frame.font, fontSize: line.size, fill: line.colour,
                   stroke: { color: line.outlineColour, width: line.outline, join: 'round' } },
        });
        text.position.set(line.x, line.y);
        text.scale.set(line.scaleX, line.scaleY);
        app.stage.addChild(text);
        if (line.changing) changing.push({ text, was: line.text });
      }
    } else if (call.kind === 'fill') {
      const [x, y, w, h] = call.rect;
      app.stage.addChild(new PIXI.Graphics().rect(x, y, w, h).fill(f.css(call.colour)));
    }
  }
  app.render();
  f.shown();
  if (!f.busy) return;
  let n = 0;
  app.ticker.add(() => {
    ++n;
    for (const c of changing) c.text.text = f.changed(c.was, n);
    f.counted();
  });
})();
