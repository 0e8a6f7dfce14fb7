// The century's time map in headless Chromium: from navigation to the first
// frame with bars, then a filter, a sort and a zoom each from the input to
// the next frame, measured in the page. Best of three loads.
//   node time_map_page.mjs PAGE.html
import { chromium } from 'playwright-core';
import { pathToFileURL } from 'node:url';

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const nextFrame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
const loads = [];
let redraws;
for (let round = 0; round < 3; round++) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.goto(pathToFileURL(process.argv[2]).href, { timeout: 120000 });
  await page.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0,
                             null, { timeout: 120000, polling: 'raf' });
  loads.push(await page.evaluate(() => performance.now()));
  redraws = await page.evaluate(async (frame) => {
    const next = eval(frame);
    const timed = async (act) => { const t = performance.now(); act(); await next(); return performance.now() - t; };
    const set = (id, v) => { const e = document.getElementById(id); e.value = v; e.dispatchEvent(new Event('change')); };
    return {
      'filter (body Saturn)': await timed(() => set('vx-body', 'Sat')),
      'sort (peak power)': await timed(() => set('vx-sort', 'peak')),
      'zoom (one year)': await timed(() => window.vxTimeMap.zoomTo('2027-01-01T00:00:00', '2028-01-01T00:00:00')),
      'filter cleared (every row)': await timed(() => set('vx-body', '')),
    };
  }, nextFrame.toString());
  await page.close();
}
await browser.close();
console.log(`first frame with bars: ${loads.map((t) => Math.round(t)).join(', ')} ms (best ${Math.round(Math.min(...loads))})`);
for (const [what, ms] of Object.entries(redraws)) console.log(`${what}: ${Math.round(ms)} ms`);
