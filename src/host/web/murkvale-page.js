// The page around the reader: it fetches the issue's files into the reader's file system, makes
// the reader's module (murkvale.js) and gives it `Module.page`, which draws on the canvas,
// queues the input of keys, pointer and wheel, and wakes the reader's waits. The reader sets
// no timer while it waits for input; this side sets one only for a deadline the reader gives.
"use strict";

const MurkvalePage = (() => {
  // Event kinds, as web_host.cpp reads them.
  const KEY = 1, MOVE = 2, BUTTON = 3, WHEEL = 4, ASPECT = 5, REDRAW = 6;
  // The keys the reader takes by name; a key that types one character is taken too.
  const NAMED_KEYS = new Set([
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown",
    "Home", "End", "Enter", "Escape", "Backspace",
  ]);
  const ISSUE_DIR = "/issue";

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const area = document.getElementById("area");
  const ending = document.getElementById("ending");
  const articleLink = document.getElementById("article");
  const aspectButton = document.getElementById("aspect");

  const queue = [];
  let wake = null;  // ends the reader's wait
  let ended = false;
  const held = new Set();  // the buttons down on the canvas

  function push(fields, key) {
    if (ended) return;
    queue.push({ fields, key });
    if (wake) wake();
  }

  // A point on the canvas in device pixels, with the canvas's shown size in the same units.
  function pointOf(event) {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return [Math.floor((event.clientX - box.left) * ratio),
            Math.floor((event.clientY - box.top) * ratio),
            Math.round(box.width * ratio), Math.round(box.height * ratio)];
  }

  // The canvas at its own size in device pixels, or smaller where the page has no room.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(1, area.clientWidth * ratio / canvas.width,
                         area.clientHeight * ratio / canvas.height);
    canvas.style.width = (canvas.width * fit / ratio) + "px";
    canvas.style.height = (canvas.height * fit / ratio) + "px";
  }

  const page = {
    open() {
      canvas.hidden = false;
      ending.hidden = true;
    },
    // The room for the picture, in device pixels.
    area() {
      const ratio = window.devicePixelRatio || 1;
      return [Math.floor(area.clientWidth * ratio), Math.floor(area.clientHeight * ratio)];
    },
    draw(bytes, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        layout();
      }
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
    },
    // The driver's cursor stands in for the pointer over the canvas while the reader shows it.
    pointerHidden(hidden) {
      canvas.style.cursor = hidden ? "none" : "";
    },
    visible() {
      return document.visibilityState === "visible";
    },
    nextEvent() {
      return queue.shift() || null;
    },
    // Until the next input, or the deadline when there is one (milliseconds, -1 for none).
    wait(milliseconds) {
      return new Promise((resolve) => {
        if (queue.length > 0) return resolve();
        let timer = null;
        wake = () => {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      });
    },
    // The browser's turn: it shows the canvas and takes input; no timer's minimum delay.
    yieldToBrowser() {
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
      });
    },
    // The ending screen: what the reader wrote on its way out (its failure report), and a way
    // to read again. The page does not reload by itself.
    end(text) {
      ended = true;
      canvas.hidden = true;
      canvas.style.cursor = "";
      document.getElementById("ending-text").textContent = text || "The reader has ended.";
      ending.hidden = false;
      document.getElementById("again").focus();
    },
  };

  // The 4:3 stretch off or on, by F12 or by the caption's button.
  function toggleAspect() {
    const on = aspectButton.getAttribute("aria-pressed") === "true";
    aspectButton.setAttribute("aria-pressed", on ? "false" : "true");
    push([ASPECT]);
  }

  function listen() {
    window.addEventListener("keydown", (event) => {
      if (ended || event.ctrlKey || event.altKey || event.metaKey) return;
      // Keys on the caption's links and button are theirs.
      if (event.target instanceof Element && event.target.closest("a, button")) return;
      if (event.key === "F12") {
        event.preventDefault();
        toggleAspect();
        return;
      }
      if (!NAMED_KEYS.has(event.key) && [...event.key].length !== 1) return;
      event.preventDefault();
      push([KEY], event.key);
    });
    canvas.addEventListener("mousemove", (event) => push([MOVE, ...pointOf(event)]));
    canvas.addEventListener("mousedown", (event) => {
      event.preventDefault();
      held.add(event.button);
      push([BUTTON, ...pointOf(event), event.button, 1]);
    });
    // A button let go anywhere, over the canvas or not, is let go for the reader too.
    window.addEventListener("mouseup", (event) => {
      if (!held.delete(event.button)) return;
      push([BUTTON, ...pointOf(event), event.button, 0]);
    });
    window.addEventListener("blur", () => {
      for (const button of held) push([BUTTON, 0, 0, 1, 1, button, 0]);
      held.clear();
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    canvas.addEventListener("wheel", (event) => {
      event.preventDefault();
      push([WHEEL, event.deltaY, event.deltaMode]);
    }, { passive: false });
    window.addEventListener("resize", () => {
      layout();
      push([REDRAW]);
    });
    document.addEventListener("visibilitychange", () => push([REDRAW]));
    aspectButton.addEventListener("click", toggleAspect);
  }

  async function fetchBytes(name) {
    const response = await fetch("issue/" + name.split("/").map(encodeURIComponent).join("/"));
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  // The link under the canvas follows the article the reader opened last.
  function followArticles(fs, articles) {
    const open = fs.open;
    fs.open = function (path, ...rest) {
      const stream = open.call(this, path, ...rest);
      const name = stream.path.startsWith(ISSUE_DIR + "/") ? stream.path.slice(ISSUE_DIR.length + 1) : "";
      const article = articles[name];
      if (article) {
        articleLink.href = article.text;
        articleLink.textContent = "The text of \u201c" + article.title + "\u201d";
      }
      return stream;
    };
  }

  // The issue's files as the reader finds them in its current directory; one that cannot be
  // fetched is left out, and the reader meets it as a missing file.
  function storeIssue(fs, files) {
    fs.mkdir(ISSUE_DIR);
    for (const [name, bytes] of files) {
      if (!bytes) continue;
      let folder = ISSUE_DIR;
      for (const part of name.split("/").slice(0, -1)) {
        folder += "/" + part;
        if (!fs.analyzePath(folder).exists) fs.mkdir(folder);
      }
      fs.writeFile(ISSUE_DIR + "/" + name, bytes);
    }
    fs.chdir(ISSUE_DIR);
  }

  async function start(makeReader) {
    // Keys typed while the issue loads are the reader's, as on a PC.
    listen();
    try {
      const issue = await (await fetch("issue.json")).json();
      if (issue.title) document.title = issue.title;
      const files = await Promise.all(issue.files.map(async (name) => {
        try {
          return [name, await fetchBytes(name)];
        } catch (error) {
          console.warn("murkvale: " + error.message);
          return [name, null];
        }
      }));
      const module = {
        page,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        preRun: [() => {
          storeIssue(module.FS, files);
          followArticles(module.FS, issue.articles || {});
        }],
      };
      await makeReader(module);
    } catch (error) {
      page.end("murkvale: the reader could not start: " + error.message);
    }
  }

  return { start, page };
})();
