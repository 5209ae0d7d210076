#!/usr/bin/env node
// Plays the web build in headless Chromium with real mouse, touch and key events:
//   node browser-test.js <site folder> <desktop start screen PNG, 1280x720> <folder for screenshots>
// The site is served on a random loopback port for the run. Each check prints one line; the
// first that fails ends the run with status 1.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../../web/serve.js");
const { addPixelReader, chromium, comparePictureData, pngData } = require("./page-tools.js");

const [siteDir, desktopStart, shotsDir] = process.argv.slice(2);
const LONG = 90000;
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const problems = [];

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
}

// Waits (without a fixed sleep deciding anything) until `test` holds for the page's state.
async function until(page, test, what, timeout = LONG) {
  const giveUp = Date.now() + timeout;
  for (;;) {
    const state = await page.evaluate(() => (window.quorvelTest ? window.quorvelTest.state() : null)).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > giveUp) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
    await wait(100);
  }
}

function watchConsole(page, label) {
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`${label}: console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`${label}: page error: ${error.message || error}`));
  page.on("requestfailed", (request) => {
    // A reload cancels what the page was still fetching; that is not a failure of the site.
    if (request.failure() && request.failure().errorText !== "net::ERR_ABORTED")
      problems.push(`${label}: ${request.url()} failed: ${request.failure().errorText}`);
  });
}

async function openPage(context, viewport, label, language) {
  const page = await context.newPage();
  watchConsole(page, label);
  if (language) {
    await page.evaluateOnNewDocument((tag) => {
      Object.defineProperty(Navigator.prototype, "language", { get: () => tag });
      Object.defineProperty(Navigator.prototype, "languages", { get: () => [tag] });
    }, language);
  }
  await page.setViewport(viewport);
  return page;
}

const menuShown = (state) => state.screen === "game" && Array.isArray(state.classic) && state.pieces.length === 0;
const boardShown = (state) => state.pieces.length > 0 && state.pieces.every((piece) => piece.settled);

async function screenshot(page, name) {
  const file = path.join(shotsDir, name);
  await page.screenshot({ path: file });
  return file;
}

// Compares two PNG files in the page's own canvas: the mean difference per channel, and the
// share of pixels that differ by more than a quarter of the range.
async function comparePictures(page, fileA, fileB) {
  return comparePictureData(page, pngData(fileA), pngData(fileB));
}

// Where the game's picture (not black) begins and ends in a screenshot, row by row.
async function pictureRows(page, file) {
  await addPixelReader(page);
  return page.evaluate(async (data) => {
    const { data: pixels, width, height } = await window.quorvelPixels(data);
    // The picture is the run of rows that are not black around the middle (the page's own lines
    // lie on the bars, away from it).
    const column = Math.floor(width / 3);
    const lit = (y) => {
      const i = (y * width + column) * 4;
      return pixels[i] + pixels[i + 1] + pixels[i + 2] > 30;
    };
    const middle = Math.floor(height / 2);
    if (!lit(middle)) return { width, height, first: -1, last: -2 };
    let first = middle;
    let last = middle;
    while (first > 0 && lit(first - 1)) first--;
    while (last < height - 1 && lit(last + 1)) last++;
    return { width, height, first, last };
  }, pngData(file));
}

// The page's own elements that are shown over the game's 16:9 picture (the full-screen button,
// the turn line), each as its id.
async function pageLinesOnPicture(page) {
  return page.evaluate(() => {
    const scale = Math.min(innerWidth / 16, innerHeight / 9);
    const picture = { left: (innerWidth - 16 * scale) / 2, top: (innerHeight - 9 * scale) / 2 };
    picture.right = picture.left + 16 * scale;
    picture.bottom = picture.top + 9 * scale;
    return ["fullscreen", "turn"].filter((id) => {
      const element = document.getElementById(id);
      if (element.hidden || getComputedStyle(element).display === "none") return false;
      const box = element.getBoundingClientRect();
      return box.left < picture.right - 1 && box.right > picture.left + 1 && box.top < picture.bottom - 1 && box.bottom > picture.top + 1;
    });
  });
}

async function tap(page, point, how) {
  if (how === "mouse") await page.mouse.click(point[0], point[1]);
  else await page.touchscreen.tap(point[0], point[1]);
}

// Taps the pair the game itself would join, once nothing moves; true when the two vanished.
async function joinOnePair(page, how) {
  const state = await until(page, (s) => s.pair && !s.busy && boardShown(s), "a joinable pair");
  const at = (cell) => state.pieces.find((piece) => piece.cell === cell).at;
  const before = state.pieces.length;
  const [first, second] = state.pair;
  await tap(page, at(first), how);
  await until(page, (s) => s.pieces.some((piece) => piece.cell === first && piece.selected), "the first piece chosen");
  await tap(page, at(second), how);
  const after = await until(
    page,
    (s) => s.pieces.length < before || !s.pieces.some((piece) => piece.cell === first),
    "the pair to vanish"
  );
  return before - after.pieces.length === 2;
}

// Two fingers put down together on two pieces choose one piece at most.
async function twoFingers(page) {
  const state = await until(page, (s) => !s.busy && boardShown(s) && s.pieces.length >= 4, "a board");
  const free = state.pieces.filter((piece) => !piece.selected);
  const [a, b] = [free[0].at, free[free.length - 1].at];
  const client = await page.target().createCDPSession();
  const points = [
    { x: a[0], y: a[1], id: 1 },
    { x: b[0], y: b[1], id: 2 },
  ];
  await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await wait(500);
  const after = await until(page, (s) => !s.busy, "the board at rest");
  const chosen = after.pieces.filter((piece) => piece.selected);
  // Let go of what was chosen, so the game goes on as before.
  for (const piece of chosen) {
    await page.touchscreen.tap(piece.at[0], piece.at[1]);
    await until(page, (s) => !s.pieces.some((p) => p.cell === piece.cell && p.selected), "the piece let go");
  }
  return chosen.length;
}

async function main() {
  fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serve(siteDir, 0);
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  const address = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvel-chromium-"));
  const args = [
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--autoplay-policy=user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: "new", args, userDataDir: profile });
  try {
    const context = browser.defaultBrowserContext();
    const page = await openPage(context, { width: 1280, height: 720, hasTouch: true }, "desktop size");
    await page.goto(address + "?test");
    await until(page, menuShown, "the start screen");
    // The menu's own entrance has settled (the hook says so); its background keeps drifting.
    const webStart = await screenshot(page, "web-start-1280x720.png");
    const likeness = await comparePictures(page, webStart, desktopStart);
    check(
      likeness.sameSize && likeness.mean < 12 && likeness.farShare < 0.06,
      `the start screen looks like the desktop's (${JSON.stringify(likeness)})`
    );

    const named = (await until(page, menuShown, "the menu")).suggestedName;
    check(named === "Player", `the name question offers the game's own default, not the runtime's (${named})`);
    await tap(page, (await until(page, menuShown, "the menu")).classic, "touch");
    // A player's first game opens with the page on how to play, which the player closes.
    const shown = await until(page, (s) => s.howToPlayClose || boardShown(s), "the first game");
    if (shown.howToPlayClose) await tap(page, shown.howToPlayClose, "touch");
    const board = await until(page, (s) => !s.howToPlayClose && boardShown(s), "the board after tapping Classic");
    check(board.mode === 0, `a tap on Classic starts a classic game of ${board.pieces.length} pieces`);
    const covering = await pageLinesOnPicture(page);
    check(covering.length === 0, `after the first input nothing of the page covers the picture (${covering})`);
    await screenshot(page, "web-board.png");

    check(await joinOnePair(page, "touch"), "two equal joinable pieces tapped by touch vanish");
    check(await joinOnePair(page, "mouse"), "two equal joinable pieces clicked with the mouse vanish");
    check((await twoFingers(page)) <= 1, "two fingers at once choose one piece at most");

    const startLevel = board.stored[0].level;
    let pairs = 2;
    for (let state = await until(page, () => true, "the board"); state.pieces.length > 0; ) {
      await joinOnePair(page, pairs % 2 ? "mouse" : "touch");
      pairs++;
      state = await until(page, (s) => !s.busy || s.pieces.length === 0, "the board at rest");
    }
    const saved = (await until(page, (s) => s.stored[0].level > startLevel, "the cleared level to be saved")).stored[0];
    await page.waitForFunction(() => Module.quorvelStorage && Module.quorvelStored(), { timeout: LONG });
    check(true, `a whole level played by touch and mouse (${pairs} pairs): level ${saved.level}, score ${saved.score} stored`);
    await screenshot(page, "web-level-cleared.png");

    await page.reload();
    const reloaded = (await until(page, menuShown, "the start screen after a reload")).stored[0];
    check(
      reloaded.level === saved.level && reloaded.score === saved.score,
      `a reload keeps the level and score (${reloaded.level}, ${reloaded.score})`
    );

    for (const [width, height, name] of [
      [390, 844, "portrait"],
      [844, 390, "landscape"],
    ]) {
      const phone = await openPage(
        context,
        { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
        `${name} phone`
      );
      await phone.goto(address + "?test");
      await until(phone, menuShown, `the start screen on a ${name} phone`);
      const file = await screenshot(phone, `web-${name}-${width}x${height}.png`);
      const rows = await pictureRows(phone, file);
      const expected = Math.min(rows.width / 16, rows.height / 9) * 9;
      const drawn = rows.last - rows.first + 1;
      check(
        rows.first >= 0 && Math.abs(drawn - expected) <= 4,
        `a ${width}x${height} ${name} phone draws the letter-boxed picture (${drawn} rows of ${rows.height})`
      );
      const onPicture = await pageLinesOnPicture(phone);
      const buttonShown = await phone.evaluate(() => !document.getElementById("fullscreen").hidden);
      check(
        onPicture.length === 0 && buttonShown,
        `a ${name} phone shows the full-screen button and lines on the bars only (${onPicture})`
      );
      if (name === "portrait") {
        const asked = await phone.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
        check(asked, "the portrait phone is asked to turn");
      }
      await phone.close();
    }

    const vietnamese = await browser.createIncognitoBrowserContext();
    const vi = await openPage(vietnamese, { width: 1280, height: 720 }, "vi-VN", "vi-VN");
    await vi.goto(address + "?test");
    const viState = await until(vi, menuShown, "the Vietnamese start screen");
    const viShot = await screenshot(vi, "web-start-vi.png");
    const difference = await comparePictures(vi, viShot, webStart);
    check(
      viState.language === 0 && difference.farShare > 0.001,
      `navigator.language vi-VN shows Vietnamese (language ${viState.language})`
    );
    await vietnamese.close();

    // Offline: the server goes away; the service worker serves the whole site from its cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(page, () => true, "the page");
    await new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    });
    const problemsBefore = problems.length;
    await page.reload();
    await until(page, menuShown, "the start screen served offline");
    // Only what the service worker did not have would have failed.
    check(problems.length === problemsBefore, "the service worker serves the page offline");

    check(problems.length === 0, `no console errors${problems.length ? ":\n  " + problems.join("\n  ") : ""}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.message}`);
  if (problems.length) console.error("console:\n  " + problems.join("\n  "));
  process.exit(1);
});
