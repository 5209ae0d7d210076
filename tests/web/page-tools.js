// What the browser test and the web benchmarks share: finding Debian's Chromium, and comparing
// two screenshots in a page's own canvas.
"use strict";
const fs = require("fs");
const { execFileSync } = require("child_process");

function chromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (error) {
      // next name
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

// A PNG file as the data address a page can load.
const pngData = (file) => "data:image/png;base64," + fs.readFileSync(file).toString("base64");

// Gives `page` window.quorvelPixels(source): a picture (a data address) read as ImageData.
async function addPixelReader(page) {
  await page.evaluate(() => {
    window.quorvelPixels = async (source) => {
      const image = await new Promise((resolve, reject) => {
        const loaded = new Image();
        loaded.onload = () => resolve(loaded);
        loaded.onerror = reject;
        loaded.src = source;
      });
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
  });
}

// Two pictures (data addresses) compared pixel by pixel in `page`: the mean difference per
// channel, the shares of pixels that differ at all and by more than a quarter of the range,
// and the box around every differing pixel ([x0, y0, x1, y1], none when they are the same).
async function comparePictureData(page, a, b) {
  await addPixelReader(page);
  return page.evaluate(
    async (first, second) => {
      const [one, two] = [await window.quorvelPixels(first), await window.quorvelPixels(second)];
      if (one.width !== two.width || one.height !== two.height)
        return { sameSize: false, size: [one.width, one.height, two.width, two.height] };
      let total = 0, far = 0, differing = 0;
      const box = [Infinity, Infinity, -1, -1];
      for (let i = 0; i < one.data.length; i += 4) {
        let pixel = 0;
        for (let c = 0; c < 3; c++) pixel = Math.max(pixel, Math.abs(one.data[i + c] - two.data[i + c]));
        if (pixel === 0) continue;
        total += pixel;
        differing++;
        if (pixel > 64) far++;
        const x = (i / 4) % one.width, y = Math.floor(i / 4 / one.width);
        box[0] = Math.min(box[0], x);
        box[1] = Math.min(box[1], y);
        box[2] = Math.max(box[2], x);
        box[3] = Math.max(box[3], y);
      }
      const count = one.data.length / 4;
      return { sameSize: true, mean: total / count, farShare: far / count, differingShare: differing / count,
        box: differing ? box : null };
    },
    a,
    b
  );
}

module.exports = { chromium, pngData, addPixelReader, comparePictureData };
