// The report's time map: one row per transit, a bar per window from
// entering orb to leaving, exact passes and stations marked on it, drawn
// with Apache ECharts (a custom series on a time axis). Reads the JSON that
// vantelorix-report puts in #vx-data (see report/time_map_data.h). Times on
// the axis are the table's clock: UT plus the table's offset, drawn as if
// they were UTC so that no browser's own zone shifts them.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('vx-data').textContent);
  var echarts = window.echarts;
  var DAY = 86400000;
  var ROW_HEIGHT = 24;
  var VISIBLE_ROWS = 40;

  // Astrolog's three-letter names.
  var BODY_NAMES = {
    Sun: 'Sun', Moo: 'Moon', Mer: 'Mercury', Ven: 'Venus', Mar: 'Mars', Jup: 'Jupiter',
    Sat: 'Saturn', Ura: 'Uranus', Nep: 'Neptune', Plu: 'Pluto', Chi: 'Chiron', Cer: 'Ceres',
    Pal: 'Pallas', Jun: 'Juno', Ves: 'Vesta', Nod: 'North Node', Sou: 'South Node',
    Lil: 'Lilith', For: 'Fortune', Ver: 'Vertex', Eas: 'East Point', Asc: 'Ascendant',
    Mid: 'Midheaven', Des: 'Descendant', Nad: 'Nadir'
  };
  var ASPECT_NAMES = {
    Con: 'conjunction', Opp: 'opposition', Squ: 'square', Tri: 'trine', Sex: 'sextile',
    Inc: 'inconjunct', SSx: 'semisextile', SSq: 'semisquare', Ses: 'sesquiquadrate',
    Qui: 'quintile', BQn: 'biquintile', SQn: 'semiquintile', Sep: 'septile',
    Nov: 'novile', BNv: 'binovile', BSp: 'biseptile', TSp: 'triseptile', QNv: 'quadranovile'
  };
  // The astrologers' convention: conjunctions neutral, hard aspects red,
  // soft aspects blue, the rest violet.
  var FAMILIES = [
    { name: 'conjunction', colour: '#7a6a3a', aspects: ['Con'] },
    { name: 'hard (opposition, square, semisquare, sesquiquadrate)', colour: '#c8372d',
      aspects: ['Opp', 'Squ', 'SSq', 'Ses'] },
    { name: 'soft (trine, sextile)', colour: '#2466b3', aspects: ['Tri', 'Sex'] },
    { name: 'other aspects', colour: '#7d52b0', aspects: [] }
  ];
  function family(aspect) {
    for (var i = 0; i < FAMILIES.length - 1; i++) {
      if (FAMILIES[i].aspects.indexOf(aspect) >= 0) return FAMILIES[i];
    }
    return FAMILIES[FAMILIES.length - 1];
  }

  // ---- moments -----------------------------------------------------------
  function pad(n) { return (n < 10 ? '0' : '') + n; }
  // Table clock (ms, read as UTC) to "d.m.yyyy" and "d.m.yyyy hh:mm:ss".
  function dateText(ms) {
    var d = new Date(ms);
    return d.getUTCDate() + '.' + (d.getUTCMonth() + 1) + '.' + d.getUTCFullYear();
  }
  function clockText(ms) {
    var d = new Date(ms);
    return pad(d.getUTCHours()) + ':' + pad(d.getUTCMinutes()) + ':' + pad(d.getUTCSeconds());
  }
  function localText(ms) { return dateText(ms) + ' ' + clockText(ms); }
  function local(utSeconds) { return (utSeconds + data.offset) * 1000; }
  function utText(utSeconds) {
    return new Date(utSeconds * 1000).toISOString().replace('.000Z', 'Z');
  }
  function decimal(value, places) { return value.toFixed(places).replace('.', ','); }
  function isoLocal(ms) { return new Date(ms).toISOString().slice(0, 19); }
  function parseIsoLocal(text) {
    var ms = Date.parse(text + 'Z');
    return isNaN(ms) ? null : ms;
  }

  // ---- the model -----------------------------------------------------------
  var titles = data.titles;
  var windows = data.windows.map(function (w, index) {
    var passes = [];
    for (var i = 0; i < w[9].length; i += 3) {
      passes.push({ t: w[9][i], kind: w[9][i + 1], orb: w[9][i + 2] / 10000 });
    }
    return {
      index: index, column: w[0], start: w[1], end: w[2], cutStart: !!(w[3] & 1),
      cutEnd: !!(w[3] & 2), between: !!(w[3] & 4), peak: w[4] / 100, peakRow: w[5],
      firstRow: w[6], step: w[7], powers: w[8], passes: passes
    };
  });
  var firstDay = data.days.length ? data.days[0] * DAY : 0;
  var lastDay = data.days.length ? data.days[data.days.length - 1] * DAY + DAY : DAY;
  var range = { min: firstDay, max: lastDay };
  windows.forEach(function (w) {
    w.from = local(w.start);
    w.to = local(w.end);
    if (!data.exact) { w.from = w.start * 1000; w.to = w.end * 1000; }
    w.segments = segments(w);
  });

  // The stretches of a window between its events: applying before an exact
  // pass, separating after it, each station turning one into the other;
  // with the body's motion on each.
  function segments(w) {
    if (!data.exact) {
      var peakAt = data.days[w.peakRow] * DAY + DAY / 2;
      return [{ from: w.from, to: peakAt, applying: true, retro: false },
              { from: peakAt, to: w.to, applying: false, retro: false }];
    }
    var out = [];
    var applying = !(w.cutStart && !w.cutEnd && w.passes.length === 0);
    var at = w.from;
    for (var i = 0; i <= w.passes.length; i++) {
      var p = w.passes[i];
      var to = p ? local(p.t) : w.to;
      var retro;
      if (p) retro = p.kind === 1 || p.kind === 2;
      else if (i > 0) retro = w.passes[i - 1].kind === 1 || w.passes[i - 1].kind === 3;
      else retro = false;
      out.push({ from: at, to: to, applying: applying, retro: retro });
      if (p) applying = p.kind < 2 ? false : !applying;
      at = to;
    }
    return out;
  }

  // A title's clock is its first letter: t transiting, p progressed, d
  // directed ("pMoo Con nSun").
  function splitTitle(title) {
    var m = /^([tpd])(\S+) (\S+) n(\S+)$/.exec(title);
    return m ? { clock: m[1], body: m[2], aspect: m[3], point: m[4] }
             : { clock: '', body: title, aspect: '', point: '' };
  }
  var columnColour = titles.map(function (t) { return family(splitTitle(t).aspect).colour; });
  var rows = [];
  var rowOfColumn = {};
  windows.forEach(function (w) {
    var row = rowOfColumn[w.column];
    if (!row) {
      var parts = splitTitle(titles[w.column]);
      row = rowOfColumn[w.column] = {
        column: w.column, title: titles[w.column], clock: parts.clock, body: parts.body,
        aspect: parts.aspect,
        point: parts.point, windows: [], first: w.from, last: w.to, peak: 0
      };
      rows.push(row);
    }
    row.windows.push(w);
    row.first = Math.min(row.first, w.from);
    row.last = Math.max(row.last, w.to);
    row.peak = Math.max(row.peak, w.peak);
  });
  var maxPeak = rows.reduce(function (m, r) { return Math.max(m, r.peak); }, 0) || 1;
  function orderOf(key) {
    var order = {};
    titles.forEach(function (t) {
      var v = splitTitle(t)[key];
      if (!(v in order)) order[v] = Object.keys(order).length;
    });
    return order;
  }
  var bodyOrder = orderOf('body');
  var pointOrder = orderOf('point');
  var aspectOrder = orderOf('aspect');

  // ---- the view --------------------------------------------------------------
  var SORTS = {
    start: { label: 'when it first enters orb', cmp: function (a, b) { return a.first - b.first; } },
    peak: { label: 'peak power', cmp: function (a, b) { return b.peak - a.peak; } },
    body: { label: 'transiting body', cmp: function (a, b) {
      return bodyOrder[a.body] - bodyOrder[b.body] || a.first - b.first; } },
    point: { label: 'natal point', cmp: function (a, b) {
      return pointOrder[a.point] - pointOrder[b.point] || a.first - b.first; } }
  };
  var state = { sort: 'start', clock: '', body: '', aspect: '', point: '', min: 0, q: '',
                from: range.min, to: range.max, curves: [], top: 0 };

  function readHash() {
    var params = new URLSearchParams(location.hash.replace(/^#/, ''));
    if (SORTS[params.get('sort')]) state.sort = params.get('sort');
    ['clock', 'body', 'aspect', 'point', 'q'].forEach(function (k) {
      if (params.has(k)) state[k] = params.get(k);
    });
    var min = parseFloat((params.get('min') || '').replace(',', '.'));
    if (!isNaN(min)) state.min = min;
    var from = parseIsoLocal(params.get('from') || '');
    var to = parseIsoLocal(params.get('to') || '');
    if (from !== null && to !== null && from < to) {
      state.from = Math.max(range.min, from);
      state.to = Math.min(range.max, to);
    }
    if (params.get('curves')) {
      state.curves = params.get('curves').split(',').map(Number).filter(function (c) {
        return rowOfColumn[c];
      });
    }
  }
  function writeHash() {
    var params = new URLSearchParams();
    if (state.sort !== 'start') params.set('sort', state.sort);
    ['clock', 'body', 'aspect', 'point', 'q'].forEach(function (k) {
      if (state[k]) params.set(k, state[k]);
    });
    if (state.min) params.set('min', String(state.min));
    if (state.from > range.min || state.to < range.max) {
      params.set('from', isoLocal(state.from));
      params.set('to', isoLocal(state.to));
    }
    if (state.curves.length) params.set('curves', state.curves.join(','));
    var hash = params.toString();
    history.replaceState(null, '', hash ? '#' + hash : location.pathname + location.search);
  }

  function matches(row) {
    return (!state.clock || row.clock === state.clock) &&
           (!state.body || row.body === state.body) &&
           (!state.aspect || row.aspect === state.aspect) &&
           (!state.point || row.point === state.point) &&
           row.peak >= state.min &&
           (!state.q || row.title.toLowerCase().indexOf(state.q.toLowerCase()) >= 0);
  }
  function shownRows() {
    return rows.filter(matches).sort(function (a, b) {
      return SORTS[state.sort].cmp(a, b) || a.column - b.column;
    });
  }

  // ---- drawing -----------------------------------------------------------------
  var drawn = {};  // window index -> the bar as last drawn
  // The bars of rows first to last of the list: a scrolling map is given
  // only the rows in view, so that a filter, sort or zoom of a century does
  // not pass tens of thousands of bars through the chart for 40 rows.
  // On screen the map is given a row as one item (its window index -1),
  // whose bars are drawn together (see renderRow): a custom series' cost is
  // mostly per item, and a row of the Moon holds a thousand windows. A
  // printed page, drawn once, has an item per window.
  function barItems(list, first, last, print) {
    var items = [];
    for (var y = Math.max(0, first); y <= Math.min(last, list.length - 1); y++) {
      var row = list[y];
      if (!print) items.push([y, row.first, row.last, -1]);
      else row.windows.forEach(function (w) { items.push([y, w.from, w.to, w.index]); });
    }
    return items;
  }
  var barsTop = 0;  // the first row whose bars the map was given
  function rowsInView(list, paged) {
    barsTop = paged ? state.top : 0;
    return paged ? [state.top, state.top + VISIBLE_ROWS - 1] : [0, list.length - 1];
  }

  // The time axis is linear: a moment's x from two points of it, without
  // the axis' own conversion for each of a row's thousand windows.
  function xScale(api) {
    var a = api.coord([range.min, 0])[0];
    var b = api.coord([range.max, 0])[0];
    var perMs = (b - a) / (range.max - range.min);
    return function (t) { return a + (t - range.min) * perMs; };
  }
  function shadeOf(w) {
    return w.between ? 0.5 : 0.35 + 0.65 * Math.min(1, w.peak / maxPeak);
  }
  function barBox(params, api) {
    var y = api.coord([0, api.value(0)])[1];
    var h = Math.max(3, Math.min(16, api.size([0, 1])[1] * 0.62));
    return { y: y, h: h, top: y - h / 2, xOf: xScale(api), left: params.coordSys.x - 2,
             right: params.coordSys.x + params.coordSys.width + 2 };
  }
  // A pen draws a bar's shapes. A printed page's pen makes a shape of
  // each; the screen's gathers a row's shapes of one look into one path,
  // so that a row costs the chart a few paths however many windows it
  // holds (a custom series' cost is mostly per shape).
  function shapePen() {
    var shapes = [];
    var pen = {
      rect: function (look, x, y, width, height) {
        shapes.push({ type: 'rect', shape: { x: x, y: y, width: width, height: height }, style: copy(look.style) });
      },
      line: function (look, x1, y1, x2, y2) {
        shapes.push({ type: 'line', shape: { x1: x1, y1: y1, x2: x2, y2: y2 }, style: copy(look.style) });
      },
      polygon: function (look, points) {
        shapes.push({ type: 'polygon', shape: { points: points }, style: copy(look.style) });
      },
      circle: function (look, cx, cy, r) {
        shapes.push({ type: 'circle', shape: { cx: cx, cy: cy, r: r }, style: copy(look.style) });
      },
      shapes: function () { return shapes; }
    };
    return pen;
  }
  function n(v) { return Math.round(v * 100) / 100; }
  // The chart keeps what it is given: each shape its own style.
  function copy(style) { return Object.assign({}, style); }
  function pathPen() {
    var paths = {};
    var order = [];
    function add(look, d) {
      if (!paths[look.key]) { paths[look.key] = { look: look, d: [] }; order.push(look.key); }
      paths[look.key].d.push(d);
    }
    return {
      rect: function (look, x, y, width, height) {
        add(look, 'M' + n(x) + ' ' + n(y) + 'h' + n(width) + 'v' + n(height) + 'h' + n(-width) + 'z');
      },
      line: function (look, x1, y1, x2, y2) {
        add(look, 'M' + n(x1) + ' ' + n(y1) + 'L' + n(x2) + ' ' + n(y2));
      },
      polygon: function (look, points) {
        add(look, 'M' + points.map(function (p) { return n(p[0]) + ' ' + n(p[1]); }).join('L') + 'z');
      },
      circle: function (look, cx, cy, r) {
        add(look, 'M' + n(cx + r) + ' ' + n(cy) + 'A' + n(r) + ' ' + n(r) + ' 0 1 1 ' + n(cx - r) + ' ' +
                  n(cy) + 'A' + n(r) + ' ' + n(r) + ' 0 1 1 ' + n(cx + r) + ' ' + n(cy) + 'z');
      },
      // Fills under strokes under marks, as each bar draws them.
      shapes: function () {
        return order.sort(function (a, b) { return paths[a].look.layer - paths[b].look.layer; })
          .map(function (key) {
            return { type: 'path', shape: { pathData: paths[key].d.join('') }, style: copy(paths[key].look.style) };
          });
      }
    };
  }
  // The looks of a bar's shapes; a fill's opacity in twentieths, so that a
  // row's bars share a few.
  var SHADES = 20;
  var looks = {};
  function look(key, layer, style) {
    return looks[key] || (looks[key] = { key: key, layer: layer, style: style });
  }
  function fillLook(colour, opacity) {
    var level = Math.round(opacity * SHADES);
    return look(colour + level, 0, { fill: colour, opacity: level / SHADES });
  }
  var RETRO = look('retro', 1, { fill: 'none', stroke: '#1d2330', lineWidth: 1.5, lineDash: [2, 2] });
  function betweenLook(colour) {
    return look('between' + colour, 2, { fill: 'none', stroke: colour, lineWidth: 1, lineDash: [3, 2] });
  }
  var EXACT = look('exact', 3, { fill: 'none', stroke: '#111', lineWidth: 2 });
  var STATION = look('station', 4, { fill: '#111' });
  var PEAK = look('peak', 5, { fill: '#111', stroke: '#111', lineWidth: 1 });
  var PEAK_CUT = look('peak-cut', 5, { fill: '#fff', stroke: '#111', lineWidth: 1 });

  function renderRow(params, api) {
    var row = shown[api.value(0)];
    var b = barBox(params, api);
    var pen = pathPen();
    row.windows.forEach(function (w) {
      var x0 = b.xOf(w.from), x1 = b.xOf(w.to);
      if (x1 < b.left || x0 > b.right) return;
      drawn[w.index] = { from: w.from, to: w.to, x0: x0, x1: x1, y: b.y };
      drawBar(w, x0, x1, b, pen);
    });
    var shapes = pen.shapes();
    return shapes.length ? { type: 'group', children: shapes } : null;
  }
  function renderPrintBar(params, api) {
    var w = windows[api.value(3)];
    var b = barBox(params, api);
    var x0 = b.xOf(w.from), x1 = b.xOf(w.to);
    if (x1 < b.left || x0 > b.right) return null;
    var pen = shapePen();
    drawBar(w, x0, x1, b, pen);
    return { type: 'group', children: pen.shapes() };
  }
  // A bar a few pixels wide has no room for its marks: one plain stroke.
  // A wider one shows its stretches, exact passes, stations and retrograde
  // motion.
  function drawBar(w, x0, x1, b, pen) {
    var y = b.y, h = b.h, top = b.top, xOf = b.xOf;
    var colour = columnColour[w.column];
    var shade = shadeOf(w);
    if (x1 - x0 < 5 && !w.between) {
      pen.rect(fillLook(colour, shade), x0, top, Math.max(x1 - x0, 1), h);
      return;
    }
    w.segments.forEach(function (s) {
      var a = xOf(s.from);
      var z = xOf(s.to);
      pen.rect(fillLook(colour, s.applying ? shade : shade * 0.42), a, top, Math.max(z - a, 1), h);
      if (s.retro) pen.line(RETRO, a, top + h + 1.5, z, top + h + 1.5);
    });
    if (w.between) pen.rect(betweenLook(colour), x0 - 1.5, top - 1.5, Math.max(x1 - x0, 1) + 3, h + 3);
    w.passes.forEach(function (p) {
      var x = xOf(local(p.t));
      if (p.kind < 2) {
        pen.line(EXACT, x, top - 3, x, top + h + 3);
      } else {
        var down = p.kind === 3;  // turning retrograde
        var s = Math.max(4, h * 0.45);
        var ty = down ? top - 1 : top + h + 1;
        pen.polygon(STATION, down ? [[x - s, ty - s], [x + s, ty - s], [x, ty]]
                                  : [[x - s, ty + s], [x + s, ty + s], [x, ty]]);
      }
    });
    if (!data.exact) {
      pen.circle(w.cutStart || w.cutEnd ? PEAK_CUT : PEAK, xOf(data.days[w.peakRow] * DAY + DAY / 2), y,
                 Math.max(2, h * 0.28));
    }
  }

  function axisLabel(ms) {
    var d = new Date(ms);
    if (d.getUTCHours() || d.getUTCMinutes() || d.getUTCSeconds()) {
      return pad(d.getUTCHours()) + ':' + pad(d.getUTCMinutes());
    }
    return dateText(ms);
  }

  function curveSeries() {
    return state.curves.map(function (column) {
      var row = rowOfColumn[column];
      var points = [];
      row.windows.forEach(function (w) {
        if (w.powers.length === 0) return;
        for (var i = 0; i < w.powers.length; i++) {
          var r = w.firstRow + i * w.step;
          var last = Math.min(r + w.step - 1, w.firstRow + (w.powers.length) * w.step - 1);
          var mid = (data.days[r] * DAY + data.days[Math.min(last, data.days.length - 1)] * DAY) / 2;
          points.push([mid, w.powers[i] / 100]);
        }
        points.push([points[points.length - 1][0] + 1, null]);
      });
      return {
        type: 'line', name: row.title, xAxisIndex: 2, yAxisIndex: 1, data: points,
        showSymbol: points.length < 200, symbolSize: 4, connectNulls: false, lineStyle: { width: 1.6 }
      };
    });
  }

  function todayLine() {
    var now = Date.now() + data.offset * 1000;
    if (now < range.min || now > range.max) return undefined;
    return {
      silent: true, symbol: 'none', animation: false,
      lineStyle: { color: '#0a7f3f', width: 1.5, type: 'solid' },
      label: { formatter: 'today', color: '#0a7f3f', position: 'end' },
      data: [{ xAxis: now }]
    };
  }

  function option(list, size) {
    // Past VISIBLE_ROWS rows the map scrolls within itself (the slider on its
    // right, or Page Up and Page Down): a canvas as tall as hundreds of rows
    // would be slow to draw on every change, and the dates would scroll away.
    var paged = !size.print && list.length > VISIBLE_ROWS;
    var mapHeight = (paged ? VISIBLE_ROWS : Math.max(list.length, 1)) * size.row;
    if (!size.print) state.top = paged ? Math.max(0, Math.min(state.top, list.length - VISIBLE_ROWS)) : 0;
    var curves = state.curves.length > 0;
    var timeAxis = function (grid, position) {
      return {
        type: 'time', gridIndex: grid, position: position, min: range.min, max: range.max,
        axisLabel: { formatter: axisLabel, hideOverlap: true, fontSize: size.font,
                     color: '#374151' },
        splitLine: { show: position === 'bottom', lineStyle: { color: '#e5e7eb' } },
        axisPointer: { show: position === 'top' && !size.print,
                       label: { formatter: function (p) { return localText(p.value); } } }
      };
    };
    var x = [timeAxis(0, 'bottom'), timeAxis(0, 'top')];
    var right = paged ? 44 : 24;
    var grids = [{ left: size.left, right: right, top: size.top, height: mapHeight }];
    var y = [{
      type: 'category', gridIndex: 0, inverse: true, data: list.map(function (r) { return r.title; }),
      axisTick: { show: false }, triggerEvent: true,
      axisLabel: { interval: 0, fontSize: size.font, color: '#1d2330',
                   fontFamily: 'ui-monospace, "DejaVu Sans Mono", monospace' },
      splitLine: { show: true, lineStyle: { color: '#f1f2f5' } }
    }];
    var series = [{
      type: 'custom', id: 'bars', renderItem: size.print ? renderPrintBar : renderRow, xAxisIndex: 0, yAxisIndex: 0,
      encode: { x: [1, 2], y: 0 }, data: barItems.apply(null, [list].concat(rowsInView(list, paged), [!!size.print])),
      clip: true,
      progressive: size.print ? 0 : 4000, progressiveThreshold: 6000,
      animation: false, markLine: size.print ? undefined : todayLine()
    }];
    if (curves) {
      grids.push({ left: size.left, right: right, top: size.top + mapHeight + 60, height: 180 });
      x.push(timeAxis(1, 'bottom'));
      y.push({ type: 'value', gridIndex: 1, name: 'power', nameTextStyle: { fontSize: 11 },
               axisLabel: { fontSize: 11 } });
      series = series.concat(curveSeries());
    }
    var zoomed = [0, 1].concat(curves ? [2] : []);
    return {
      useUTC: true, animation: false, grid: grids, xAxis: x, yAxis: y, series: series,
      textStyle: { fontFamily: 'system-ui, "DejaVu Sans", sans-serif' },
      legend: curves ? { top: size.top + mapHeight + 32, left: size.left + 60, type: 'scroll' } : undefined,
      tooltip: size.print ? undefined : {
        trigger: 'item', confine: true, enterable: false, transitionDuration: 0,
        formatter: tooltip, className: 'vx-tooltip'
      },
      dataZoom: size.print ? undefined : [
        { type: 'inside', xAxisIndex: zoomed, filterMode: 'none', minValueSpan: 3600000,
          startValue: state.from, endValue: state.to, zoomOnMouseWheel: true,
          moveOnMouseMove: true, moveOnMouseWheel: false }
      ].concat(paged ? [
        { type: 'slider', yAxisIndex: 0, filterMode: 'filter', right: 10, width: 18,
          top: size.top, height: mapHeight, startValue: state.top,
          endValue: state.top + VISIBLE_ROWS - 1, zoomLock: true, showDetail: false,
          showDataShadow: false, brushSelect: false }
      ] : []),
      _height: mapHeight + size.top + 50 + (curves ? 270 : 0)
    };
  }

  // ---- hover -----------------------------------------------------------------------
  function esc(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }
  function momentLine(label, ut, extra) {
    return '<tr><th>' + label + '</th><td class="m">' + localText(local(ut)) + '</td><td class="m">' +
           utText(ut) + '</td><td>' + (extra || '') + '</td></tr>';
  }
  // A bar item is its window; a row's item (its narrow bars drawn as one)
  // is the window nearest the pointer.
  var pointerX = 0;
  function windowAt(value) {
    if (value[3] >= 0) return windows[value[3]];
    var row = shown[value[0]];
    if (!row) return null;
    var t = chart.convertFromPixel({ xAxisIndex: 0 }, pointerX);
    var best = null, distance = Infinity;
    row.windows.forEach(function (w) {
      var d = t < w.from ? w.from - t : t > w.to ? t - w.to : 0;
      if (d < distance) { distance = d; best = w; }
    });
    return best;
  }
  function tooltip(params) {
    if (params.seriesId !== 'bars') {
      return esc(params.seriesName) + ': ' + localText(params.value[0]) + ' ' +
             decimal(params.value[1], 2);
    }
    var w = windowAt(params.value);
    if (!w) return '';
    var html = '<div class="tt-title">' + esc(titles[w.column]) + '</div><table>';
    if (data.exact) {
      html += '<tr><th></th><th>table clock</th><th>UT</th><th></th></tr>';
      html += momentLine(w.cutStart ? 'In orb at start' : 'Enters orb', w.start);
      w.passes.forEach(function (p) {
        var text = 'orb ' + decimal(p.orb, 4) + '°, ';
        if (p.kind < 2) html += momentLine('Exact', p.t, text + (p.kind ? 'retrograde' : 'direct'));
        else html += momentLine('Station', p.t, 'turns ' + (p.kind === 3 ? 'retrograde' : 'direct'));
      });
      html += momentLine(w.cutEnd ? 'In orb at end' : 'Leaves orb', w.end);
      html += '</table>';
      if (w.between) html += '<div class="tt-note">between sampled days: no sampled day shows it</div>';
      else html += '<div>Peak power ' + decimal(w.peak, 2) + ' on ' + dateText(data.days[w.peakRow] * DAY) +
                   ' (among the sampled days)</div>';
    } else {
      html += '<tr><th>First day</th><td>' + dateText(w.from) + '</td></tr>' +
              '<tr><th>Peak day</th><td>' + dateText(data.days[w.peakRow] * DAY) + '</td></tr>' +
              '<tr><th>Peak power</th><td>' + decimal(w.peak, 2) + '</td></tr>' +
              '<tr><th>Last day</th><td>' + dateText(w.to - DAY) + '</td></tr>' +
              '<tr><th>Sampled days</th><td>' + w.powers.length * w.step + '</td></tr></table>';
      if (w.cutStart) html += '<div class="tt-note">began before the table</div>';
      if (w.cutEnd) html += '<div class="tt-note">goes on after the table</div>';
    }
    return html;
  }

  // ---- the page ------------------------------------------------------------------------
  var mapBox = document.getElementById('vx-map');
  var chart = echarts.init(mapBox, null, { renderer: 'canvas' });
  var shown = [];
  var renders = 0;
  var SCREEN = { row: ROW_HEIGHT, font: 12, top: 34, left: 150 };

  function render() {
    renders++;
    shown = shownRows();
    drawn = {};
    var opt = option(shown, SCREEN);
    // At a new height the map is cleared first, so that it is drawn once at
    // that height, not twice; at the same height it is drawn over.
    if (mapBox.style.height !== opt._height + 'px') {
      chart.clear();
      mapBox.style.height = opt._height + 'px';
      chart.resize();
    }
    delete opt._height;
    chart.setOption(opt, { notMerge: true, lazyUpdate: false });
    document.getElementById('vx-shown').textContent =
      'shown ' + shown.length + ' of ' + rows.length + (rows.length === 1 ? ' transit' : ' transits');
    document.getElementById('vx-none').hidden = shown.length > 0;
    writeHash();
    printLater();
  }

  function zoomTo(from, to) {
    var span = Math.max(3600000, to - from);
    var mid = (from + to) / 2;
    span = Math.min(span, range.max - range.min);
    from = Math.max(range.min, Math.min(mid - span / 2, range.max - span));
    state.from = from;
    state.to = from + span;
    chart.dispatchAction({ type: 'dataZoom', dataZoomIndex: 0, startValue: state.from,
                           endValue: state.to });
    writeHash();
    printLater();
  }
  chart.on('datazoom', function () {
    var zooms = chart.getOption().dataZoom;
    if (zooms[1]) state.top = Math.round(zooms[1].startValue);
    // Scrolled (by the slider or by Page Up and Down): the rows now in view.
    if (zooms[1] && state.top !== barsTop) {
      barsTop = state.top;
      chart.setOption({ series: [{ id: 'bars', data: barItems(shown, state.top,
                                                              state.top + VISIBLE_ROWS - 1) }] });
    }
    var dz = zooms[0];
    var span = range.max - range.min;
    state.from = Math.round(range.min + span * dz.start / 100);
    state.to = Math.round(range.min + span * dz.end / 100);
    writeHash();
    printLater();
  });
  chart.getZr().on('mousemove', function (e) { pointerX = e.offsetX; });
  chart.on('click', function (params) {
    var column;
    if (params.seriesId === 'bars') column = windowAt(params.value).column;
    else if (params.componentType === 'yAxis') {
      var named = shown.filter(function (r) { return r.title === params.value; })[0];
      if (named) column = named.column;
    }
    if (column === undefined) return;
    var at = state.curves.indexOf(column);
    if (at >= 0) state.curves.splice(at, 1);
    else state.curves.push(column);
    render();
  });

  // ---- controls ------------------------------------------------------------------------------
  function fillSelect(id, values, names) {
    var select = document.getElementById(id);
    values.forEach(function (v) {
      var o = document.createElement('option');
      o.value = v;
      o.textContent = names[v] ? v + ' (' + names[v] + ')' : v;
      select.appendChild(o);
    });
  }
  function used(key, order) {
    var seen = {};
    rows.forEach(function (r) { seen[r[key]] = true; });
    return Object.keys(seen).sort(function (a, b) { return order[a] - order[b]; });
  }
  var CLOCK_NAMES = { t: 'transits', p: 'progressions', d: 'directions' };
  var clocks = used('clock', { t: 0, p: 1, d: 2, '': 3 });
  fillSelect('vx-clock', clocks, {});
  Array.prototype.forEach.call(document.getElementById('vx-clock').options, function (o) {
    if (CLOCK_NAMES[o.value]) o.textContent = CLOCK_NAMES[o.value];
  });
  // A table of one clock has nothing to choose.
  document.getElementById('vx-clock-label').hidden = clocks.length < 2;
  fillSelect('vx-body', used('body', bodyOrder), BODY_NAMES);
  fillSelect('vx-aspect', used('aspect', aspectOrder), ASPECT_NAMES);
  fillSelect('vx-point', used('point', pointOrder), BODY_NAMES);
  var sortSelect = document.getElementById('vx-sort');
  Object.keys(SORTS).forEach(function (k) {
    var o = document.createElement('option');
    o.value = k;
    o.textContent = 'by ' + SORTS[k].label;
    sortSelect.appendChild(o);
  });

  function controlsFromState() {
    ['sort', 'clock', 'body', 'aspect', 'point'].forEach(function (k) {
      document.getElementById('vx-' + k).value = state[k];
    });
    document.getElementById('vx-min').value = state.min ? String(state.min) : '';
    document.getElementById('vx-q').value = state.q;
  }
  ['sort', 'clock', 'body', 'aspect', 'point'].forEach(function (k) {
    document.getElementById('vx-' + k).addEventListener('change', function (e) {
      state[k] = e.target.value;
      render();
    });
  });
  document.getElementById('vx-min').addEventListener('input', function (e) {
    var v = parseFloat(e.target.value.replace(',', '.'));
    state.min = isNaN(v) ? 0 : v;
    render();
  });
  document.getElementById('vx-q').addEventListener('input', function (e) {
    state.q = e.target.value;
    render();
  });
  function zoomBy(factor) {
    var mid = (state.from + state.to) / 2;
    var span = (state.to - state.from) * factor;
    zoomTo(mid - span / 2, mid + span / 2);
  }
  function panBy(fraction) {
    var shift = (state.to - state.from) * fraction;
    zoomTo(state.from + shift, state.to + shift);
  }
  var buttons = {
    'vx-zoom-in': function () { zoomBy(0.5); },
    'vx-zoom-out': function () { zoomBy(2); },
    'vx-left': function () { panBy(-0.25); },
    'vx-right': function () { panBy(0.25); },
    'vx-all': function () { zoomTo(range.min, range.max); },
    'vx-year': function () { zoomTo(state.from, state.from + 366 * DAY); },
    'vx-month': function () { zoomTo(state.from, state.from + 31 * DAY); },
    'vx-day': function () { zoomTo(state.from, state.from + DAY); },
    'vx-print-button': function () { preparePrint(); window.print(); }
  };
  Object.keys(buttons).forEach(function (id) {
    document.getElementById(id).addEventListener('click', buttons[id]);
  });
  document.addEventListener('keydown', function (e) {
    if (e.target && /INPUT|SELECT|TEXTAREA/.test(e.target.tagName)) return;
    var keys = { '+': 'vx-zoom-in', '=': 'vx-zoom-in', '-': 'vx-zoom-out', ArrowLeft: 'vx-left',
                 ArrowRight: 'vx-right', '0': 'vx-all', Home: 'vx-all' };
    if ((e.key === 'PageDown' || e.key === 'PageUp') && shown.length > VISIBLE_ROWS) {
      var step = (VISIBLE_ROWS - 1) * (e.key === 'PageDown' ? 1 : -1);
      state.top = Math.max(0, Math.min(state.top + step, shown.length - VISIBLE_ROWS));
      chart.dispatchAction({ type: 'dataZoom', dataZoomIndex: 1, startValue: state.top,
                             endValue: state.top + VISIBLE_ROWS - 1 });
      e.preventDefault();
      return;
    }
    if (keys[e.key]) {
      buttons[keys[e.key]]();
      e.preventDefault();
    }
  });

  var legend = document.getElementById('vx-legend');
  legend.innerHTML = FAMILIES.map(function (f) {
    return '<span><i class="sw" style="background:' + f.colour + '"></i>' + f.name + '</span>';
  }).join('') + (data.exact
    ? '<span><i class="sw" style="background:#555"></i><i class="sw" style="background:#555;opacity:.42"></i>' +
      'applying, then separating</span><span><i class="tick"></i>exact pass</span>' +
      '<span>▼ station turning retrograde, ▲ turning direct</span>' +
      '<span><i class="retro"></i>transiting body retrograde</span>' +
      '<span><i class="sw dashed"></i>between sampled days</span>'
    : '<span><i class="dot"></i>peak among the sampled days (hollow: cut off by the range)</span>' +
      '<span><i class="sw" style="background:#555"></i><i class="sw" style="background:#555;opacity:.42"></i>' +
      'before and after the peak</span>') +
    '<span>darker: higher peak power</span><span><i class="today"></i>today</span>';

  // ---- print: one A4 landscape page a year ----------------------------------------------------------
  var printCharts = [];
  var PRINT_ROWS = 60;
  var MAX_PRINT_PAGES = 200;
  function preparePrint() {
    printStale = false;
    var box = document.getElementById('vx-print');
    printCharts.forEach(function (c) { c.dispose(); });
    printCharts = [];
    box.innerHTML = '';
    var list = shownRows();
    // The years of the view: zoomed into one, a client gets that page.
    var firstYear = new Date(state.from).getUTCFullYear();
    var lastYear = new Date(state.to - 1).getUTCFullYear();
    var years = [];
    var pageCount = 0;
    for (var y = firstYear; y <= lastYear; y++) {
      var yearFrom = Date.UTC(y, 0, 1), yearTo = Date.UTC(y + 1, 0, 1);
      var rowsOfYear = list.filter(function (r) {
        return r.windows.some(function (w) { return w.to > yearFrom && w.from < yearTo; });
      });
      years.push({ year: y, from: yearFrom, to: yearTo, rows: rowsOfYear });
      pageCount += Math.max(1, Math.ceil(rowsOfYear.length / PRINT_ROWS));
    }
    if (pageCount > MAX_PRINT_PAGES) {
      box.innerHTML = '<section class="print-page"><h2>' + esc(data.name) + '</h2><p>This view ' +
                      'would print ' + pageCount + ' pages. Zoom in to fewer years or filter the ' +
                      'transits, then print again.</p></section>';
      return;
    }
    years.forEach(function (entry) {
      var year = entry.year, from = entry.from, to = entry.to, inYear = entry.rows;
      // Past PRINT_ROWS rows a title would be too small to read: the year
      // goes on over further pages.
      var parts = Math.max(1, Math.ceil(inYear.length / PRINT_ROWS));
      for (var part = 0; part < parts; part++) {
        var slice = inYear.slice(part * PRINT_ROWS, (part + 1) * PRINT_ROWS);
        var page = document.createElement('section');
        page.className = 'print-page';
        page.innerHTML = '<h2>' + year + (parts > 1 ? ' (' + (part + 1) + ' of ' + parts + ')' : '') +
                         ' · ' + esc(data.name) + ' · ' + inYear.length +
                         (inYear.length === 1 ? ' transit' : ' transits') + '</h2>';
        var holder = document.createElement('div');
        page.appendChild(holder);
        box.appendChild(page);
        var rowHeight = Math.min(22, 610 / Math.max(slice.length, 1));
        var size = { row: rowHeight, font: Math.max(5, Math.min(11, rowHeight * 0.72)), top: 26,
                     left: 150, print: true };
        var opt = option(slice, size);
        delete opt._height;
        opt.xAxis.forEach(function (a) {
          a.min = Math.max(from, range.min);
          a.max = Math.min(to, range.max);
        });
        var c = echarts.init(holder, null, { renderer: 'svg', width: 1040,
                                              height: Math.ceil(slice.length * rowHeight) + 70 });
        c.setOption(opt);
        printCharts.push(c);
      }
    });
  }
  // A browser's own print fires beforeprint; a print to PDF driven from
  // outside (headless Chromium) does not, so a range of a few years keeps
  // its pages ready, rebuilt a moment after the view changes.
  var printStale = true;
  var printTimer = null;
  var yearCount = new Date(range.max - 1).getUTCFullYear() - new Date(range.min).getUTCFullYear() + 1;
  function printLater() {
    printStale = true;
    if (yearCount > 10) return;
    clearTimeout(printTimer);
    printTimer = setTimeout(function () { preparePrint(); }, 250);
  }
  window.addEventListener('beforeprint', function () { if (printStale) preparePrint(); });

  // ---- for tests and for the curious: what is drawn ----------------------------------------
  window.vxTimeMap = {
    chart: chart,
    state: state,
    rows: function () { return shown.map(function (r) { return r.title; }); },
    bars: function () {
      return Object.keys(drawn).map(function (i) {
        var w = windows[i], d = drawn[i];
        return { title: titles[w.column], from: localText(d.from), to: localText(d.to),
                 x0: d.x0, x1: d.x1, y: d.y,
                 x0Expected: chart.convertToPixel({ xAxisIndex: 0 }, w.from),
                 x1Expected: chart.convertToPixel({ xAxisIndex: 0 }, w.to) };
      });
    },
    tickLabels: function () {
      var axis = chart.getModel().getComponent('xAxis', 0).axis;
      return axis.getViewLabels().map(function (l) { return l.formattedLabel; });
    },
    zoomTo: function (fromText, toText) { zoomTo(parseIsoLocal(fromText), parseIsoLocal(toText)); },
    preparePrint: preparePrint,
    settled: 0  // when the drawing once idle after loading was done (ms from navigation)
  };

  readHash();
  controlsFromState();
  render();
  // Much of the chart's code runs first when the view changes, and the
  // browser compiles it then: drawn once more, the same view, once the page
  // is idle after its first frame, the first change a person makes costs
  // what every later one does.
  var firstRenders = renders;
  requestAnimationFrame(function () {
    var idle = window.requestIdleCallback || function (f) { setTimeout(f, 50); };
    idle(function () {
      if (renders === firstRenders) render();
      requestAnimationFrame(function () { window.vxTimeMap.settled = performance.now(); });
    }, { timeout: 1000 });
  });
  window.addEventListener('resize', function () { chart.resize(); });
  window.addEventListener('hashchange', function () { readHash(); controlsFromState(); render(); });
})();
