#!/usr/bin/env node
// Quick feedback for scenario authors: checks every backend/scenario_data/*.json
// against the scenario file format and the authoring checklist, then prints the
// spread of the library. Node 20, no dependencies.
//
//   node tools/content-check/check-scenarios.mjs            # the whole library
//   node tools/content-check/check-scenarios.mjs a.json b.json   # some files only
//   node tools/content-check/check-scenarios.mjs --no-summary
//
// Problems (exit status 1) are things the service would refuse or the checklist
// forbids. Warnings are printed but do not fail the run: they point at things
// that are usually mistakes (a crossing contour, a requirement whose minutes do
// not match the clock) but can be deliberate.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const DATA_DIR = path.join(ROOT, 'backend', 'scenario_data');
const TERRAIN_DIR = path.join(ROOT, 'frontend', 'public', 'terrain');

// Used only when a pack's meta.json is not in the tree yet.
const PACK_EXTENTS = {
  'toktong-pass': { width: 4000, height: 4500 },
  'meuse-houx': { width: 3200, height: 4200 },
  'ntc-whale-gap': { width: 4400, height: 3300 },
};

const TERRAIN_KINDS = ['woods', 'orchard', 'marsh', 'water', 'river', 'stream', 'road', 'trail', 'railway',
  'urban', 'building', 'wall', 'hedgerow', 'crops', 'scree', 'sand', 'rubble'];
const POINT_KINDS = ['bridge', 'ford', 'tower', 'church', 'well', 'gate', 'crossroads', 'culvert', 'op'];
const AFFILIATIONS = ['friendly', 'hostile', 'unknown', 'neutral'];
const UNIT_ECHELONS = ['team', 'squad', 'section', 'platoon', 'company'];
const ROLES = ['infantry', 'mech_infantry', 'armor', 'recon', 'machine_gun', 'mortar', 'anti_tank', 'engineer',
  'hq', 'sniper', 'medical', 'logistics', 'civilian'];
const STATUSES = ['present', 'suspected', 'template', 'lost_contact'];
const CONTROL_KINDS = ['phase_line', 'objective', 'axis_of_advance', 'direction_of_attack', 'target_reference',
  'checkpoint', 'battle_position', 'engagement_area', 'obstacle_mines', 'obstacle_wire', 'route', 'boundary',
  'support_by_fire'];
const TERRAIN_GEOMETRY = ['polygon', 'polyline'];
const CONTROL_GEOMETRY = ['point', 'polyline', 'polygon'];
const ANNOTATION_SIZES = ['small', 'normal'];
const DIFFICULTIES = ['easy', 'medium', 'hard'];
const GRID_INTERVALS = [100, 250, 500, 1000];

const TEXT_FIELDS = ['id', 'title', 'echelon', 'setting', 'situation', 'mission', 'friendly_forces',
  'enemy_forces', 'terrain_weather', 'requirement', 'adjudicator_notes'];
const BRIEF_TEXTS = ['situation', 'mission', 'friendly_forces', 'enemy_forces', 'terrain_weather', 'requirement'];
const NOT_AUTHORED = ['times_played', 'best_score', 'best_difficulty', 'map_preview'];

// ---------------------------------------------------------------- spread table
// Optional: how a scenario counts in the library spread. Any id not listed here is
// classified from keywords in its echelon, setting, title and brief, which is
// rough; add a row when the guess is wrong. era: ww2 | korea | vietnam |
// conventional | coin | fictional. conditions: night, winter, urban, forest,
// desert, mountain, water.
const SPREAD = {
  'ash-valley': { era: 'fictional', conditions: [] },
  'harrow-weir': { era: 'fictional', conditions: ['night', 'water'] },
  'kestrel-ridge-ambush': { era: 'fictional', conditions: ['forest'] },
  'millbrook-foothold': { era: 'fictional', conditions: ['urban'] },
  'brackenfold-crossroads': { era: 'fictional', conditions: [] },
  'whale-gap-rotation': { era: 'conventional', conditions: ['desert'] },
  'laane-forest-delay': { era: 'conventional', conditions: ['forest'] },
  'rail-yard-night': { era: 'conventional', conditions: ['urban', 'night', 'winter'] },
  'lesna-link-up': { era: 'conventional', conditions: ['water'] },
  'treeline-casevac': { era: 'conventional', conditions: ['winter'] },
  'wether-ridge-1982': { era: 'conventional', conditions: ['night', 'mountain', 'winter'] },
  'rastovac-convoy': { era: 'coin', conditions: ['urban', 'mountain', 'winter'] },
  'finnmark-relay-raid': { era: 'conventional', conditions: ['winter', 'night'] },
};

const ECHELON_TARGETS = [['fire team or pair', 4], ['squad', 10], ['section or platoon', 15], ['company', 6]];
const ERA_TARGETS = [['ww2', 'Second World War', 6], ['korea', 'Korea', 4], ['vietnam', 'Vietnam', 4],
  ['conventional', 'Cold War or present-day conventional', 8], ['coin', 'counter-insurgency or stability', 5],
  ['fictional', 'fictional training area', 5]];
const CONDITION_TARGETS = [['night', 3], ['winter', 3], ['urban', 3], ['forest', 3], ['desert', 3],
  ['mountain', 3], ['water', 3]];

// ------------------------------------------------------------------ type checks

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const isNum = (v) => typeof v === 'number' && Number.isFinite(v);
const typeName = (v) => (v === null ? 'null' : Array.isArray(v) ? 'array' : typeof v);

class FileReport {
  constructor(file) {
    this.file = file;
    this.problems = [];
    this.warnings = [];
  }
  problem(where, msg) { this.problems.push(where ? `${where}: ${msg}` : msg); }
  warn(where, msg) { this.warnings.push(where ? `${where}: ${msg}` : msg); }
}

// Each checker returns true when the value has the right shape, so callers can
// skip the checklist rules that depend on it.
function checkText(r, where, v, { nullable = false, nonEmpty = false } = {}) {
  if (v === null && nullable) return true;
  if (typeof v !== 'string') {
    r.problem(where, `expected text${nullable ? ' or null' : ''}, got ${typeName(v)}`);
    return false;
  }
  if (nonEmpty && v.trim() === '') {
    r.problem(where, 'must not be empty');
    return false;
  }
  return true;
}

function checkNumber(r, where, v, { nullable = false, integer = false } = {}) {
  if (v === null && nullable) return true;
  if (!isNum(v)) {
    r.problem(where, `expected ${integer ? 'an integer' : 'a number'}${nullable ? ' or null' : ''}, got ${typeName(v)}`);
    return false;
  }
  if (integer && !Number.isInteger(v)) {
    r.problem(where, `expected a whole number, got ${v}`);
    return false;
  }
  return true;
}

function checkBool(r, where, v) {
  if (typeof v !== 'boolean') {
    r.problem(where, `expected true or false, got ${typeName(v)}`);
    return false;
  }
  return true;
}

function checkEnum(r, where, v, allowed) {
  if (typeof v !== 'string' || !allowed.includes(v)) {
    r.problem(where, `${JSON.stringify(v)} is not one of ${allowed.map((a) => `"${a}"`).join(', ')}`);
    return false;
  }
  return true;
}

function checkPoint(r, where, v, nullable = false) {
  if (v === null && nullable) return true;
  if (!Array.isArray(v) || v.length !== 2 || !isNum(v[0]) || !isNum(v[1])) {
    r.problem(where, `a point must be exactly two numbers [x, y], got ${JSON.stringify(v)}`);
    return false;
  }
  return true;
}

// Checks a record's keys: the required ones are present, unknown ones are
// reported (the service ignores them, so a misspelt key silently drops data).
function checkKeys(r, where, obj, required, optional) {
  if (!isObj(obj)) {
    r.problem(where, `expected an object, got ${typeName(obj)}`);
    return false;
  }
  for (const k of required) if (!(k in obj)) r.problem(where, `missing required key "${k}"`);
  const known = new Set([...required, ...optional]);
  for (const k of Object.keys(obj)) if (!known.has(k)) r.problem(where, `unknown key "${k}" (the service ignores it — misspelt?)`);
  return true;
}

// An optional list: absent means empty; null is not a list.
function listOf(r, where, obj, key) {
  if (!(key in obj)) return [];
  const v = obj[key];
  if (!Array.isArray(v)) {
    r.problem(`${where}.${key}`, `expected a list, got ${typeName(v)}`);
    return [];
  }
  return v;
}

function checkPointList(r, where, v, min) {
  if (!Array.isArray(v)) {
    r.problem(where, `expected a list of points, got ${typeName(v)}`);
    return [];
  }
  const good = [];
  v.forEach((p, i) => { if (checkPoint(r, `${where}[${i}]`, p)) good.push(p); });
  if (v.length < min) r.problem(where, `needs at least ${min} point${min > 1 ? 's' : ''}, has ${v.length}`);
  return good;
}

// ------------------------------------------------------------------ the checks

function wordCount(text) {
  return text.trim() === '' ? 0 : text.trim().split(/\s+/).length;
}

function packExtent(terrainId) {
  const metaPath = path.join(TERRAIN_DIR, terrainId, 'meta.json');
  if (fs.existsSync(metaPath)) {
    try {
      const meta = JSON.parse(fs.readFileSync(metaPath, 'utf8'));
      if (isObj(meta.extent_m) && isNum(meta.extent_m.width) && isNum(meta.extent_m.height)) {
        return { extent: meta.extent_m, source: path.relative(ROOT, metaPath) };
      }
      return { error: `${path.relative(ROOT, metaPath)} has no usable extent_m` };
    } catch (e) {
      return { error: `${path.relative(ROOT, metaPath)} cannot be read: ${e.message}` };
    }
  }
  if (PACK_EXTENTS[terrainId]) return { extent: PACK_EXTENTS[terrainId], source: 'the fixed pack extents' };
  return { error: `no terrain pack "${terrainId}" (no ${path.relative(ROOT, metaPath)} and not a known pack)` };
}

const MINUTE_WORDS = { one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10,
  eleven: 11, twelve: 12, thirteen: 13, fourteen: 14, fifteen: 15 };

// Reads the decision time a requirement announces ("In 4 minutes", "In 90
// seconds", "In two and a half minutes"), in seconds, or null.
function announcedSeconds(text) {
  const t = text.toLowerCase();
  let m = t.match(/\bin\s+(\d+(?:\.\d+)?|[a-z]+)(\s+and\s+a\s+half)?\s+(minutes?|seconds?)\b/);
  if (!m) return null;
  let n = /^\d/.test(m[1]) ? Number(m[1]) : MINUTE_WORDS[m[1]];
  if (n === undefined) return null;
  if (m[2]) n += 0.5;
  return m[3].startsWith('minute') ? Math.round(n * 60) : n;
}

function segmentsCross(a, b, c, d) {
  const orient = (p, q, s) => (q[0] - p[0]) * (s[1] - p[1]) - (q[1] - p[1]) * (s[0] - p[0]);
  const d1 = orient(c, d, a);
  const d2 = orient(c, d, b);
  const d3 = orient(a, b, c);
  const d4 = orient(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

function crossingPoint(a, b, c, d) {
  const den = (b[0] - a[0]) * (d[1] - c[1]) - (b[1] - a[1]) * (d[0] - c[0]);
  const t = ((c[0] - a[0]) * (d[1] - c[1]) - (c[1] - a[1]) * (d[0] - c[0])) / den;
  return [a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])];
}

// Contours of different heights must never cross. Bounding boxes keep this
// cheap enough for a few thousand segments per map.
function findContourCrossings(contours) {
  const segs = [];
  contours.forEach((c, ci) => {
    for (let i = 0; i + 1 < c.points.length; i += 1) {
      const a = c.points[i];
      const b = c.points[i + 1];
      segs.push({ ci, a, b, x0: Math.min(a[0], b[0]), x1: Math.max(a[0], b[0]), y0: Math.min(a[1], b[1]), y1: Math.max(a[1], b[1]) });
    }
  });
  segs.sort((s, t) => s.x0 - t.x0);
  const found = new Map();
  for (let i = 0; i < segs.length; i += 1) {
    const s = segs[i];
    for (let j = i + 1; j < segs.length && segs[j].x0 <= s.x1; j += 1) {
      const t = segs[j];
      if (t.ci === s.ci || contours[t.ci].elevation_m === contours[s.ci].elevation_m) continue;
      if (t.y0 > s.y1 || t.y1 < s.y0) continue;
      if (segmentsCross(s.a, s.b, t.a, t.b)) {
        const key = `${Math.min(s.ci, t.ci)}/${Math.max(s.ci, t.ci)}`;
        if (!found.has(key)) found.set(key, [s.ci, t.ci, crossingPoint(s.a, s.b, t.a, t.b)]);
      }
    }
  }
  return [...found.values()];
}

function checkMap(r, map, scenarioId) {
  const W = 'map';
  if (!checkKeys(r, W, map, ['extent_m', 'grid_interval_m', 'grid_labels', 'description'],
    ['terrain', 'elevation', 'features', 'units', 'control_measures', 'annotations', 'real_world'])) return;

  // Extent and grid.
  let width = null;
  let height = null;
  if (checkKeys(r, `${W}.extent_m`, map.extent_m, ['width', 'height'], [])) {
    const okW = checkNumber(r, `${W}.extent_m.width`, map.extent_m.width);
    const okH = checkNumber(r, `${W}.extent_m.height`, map.extent_m.height);
    if (okW && okH) {
      width = map.extent_m.width;
      height = map.extent_m.height;
      for (const [k, v] of [['width', width], ['height', height]]) {
        if (v < 600 || v > 6000) r.problem(`${W}.extent_m.${k}`, `${v} m is outside 600–6000 m`);
      }
    }
  }
  if (checkNumber(r, `${W}.grid_interval_m`, map.grid_interval_m)) {
    if (map.grid_interval_m <= 0) r.problem(`${W}.grid_interval_m`, 'must be positive');
    else if (!GRID_INTERVALS.includes(map.grid_interval_m)) r.warn(`${W}.grid_interval_m`, `${map.grid_interval_m} is unusual (use 100, 250, 500 or 1000)`);
  }
  if (checkKeys(r, `${W}.grid_labels`, map.grid_labels, ['easting_start', 'northing_start'], [])) {
    for (const k of ['easting_start', 'northing_start']) {
      const v = map.grid_labels[k];
      if (checkNumber(r, `${W}.grid_labels.${k}`, v, { integer: true }) && (v < 0 || v > 99)) {
        r.warn(`${W}.grid_labels.${k}`, `${v} is not a two-digit label (0–99)`);
      }
    }
  }
  if (checkText(r, `${W}.description`, map.description, { nonEmpty: true }) && /\n/.test(map.description)) {
    r.warn(`${W}.description`, 'should be one line');
  }

  const inside = (where, p) => {
    if (width === null || !p) return;
    const [x, y] = p;
    if (x < 0 || x > width || y < 0 || y > height) {
      r.problem(where, `point [${x}, ${y}] lies outside the extent ${width} x ${height}`);
    }
  };

  // Terrain.
  const terrain = listOf(r, W, map, 'terrain');
  const kinds = new Set();
  let goodTerrain = 0;
  terrain.forEach((f, i) => {
    const w = `${W}.terrain[${i}]${isObj(f) && typeof f.label === 'string' ? ` "${f.label}"` : ''}`;
    if (!checkKeys(r, w, f, ['kind', 'geometry'], ['width_m', 'label', 'label_position'])) return;
    let ok = checkEnum(r, `${w}.kind`, f.kind, TERRAIN_KINDS);
    if (checkKeys(r, `${w}.geometry`, f.geometry, ['type', 'points'], [])) {
      const okType = checkEnum(r, `${w}.geometry.type`, f.geometry.type, TERRAIN_GEOMETRY);
      const min = f.geometry.type === 'polygon' ? 3 : 2;
      const pts = checkPointList(r, `${w}.geometry.points`, f.geometry.points, okType ? min : 1);
      pts.forEach((p, j) => inside(`${w}.geometry.points[${j}]`, p));
      ok = ok && okType && pts.length >= min;
    } else ok = false;
    if ('width_m' in f && checkNumber(r, `${w}.width_m`, f.width_m, { nullable: true }) && f.width_m !== null && f.width_m <= 0) {
      r.problem(`${w}.width_m`, 'must be positive');
    }
    if ('label' in f) checkText(r, `${w}.label`, f.label, { nullable: true });
    if ('label_position' in f && checkPoint(r, `${w}.label_position`, f.label_position, true)) {
      inside(`${w}.label_position`, f.label_position);
    }
    if (ok) {
      goodTerrain += 1;
      kinds.add(f.kind);
    }
  });
  if (goodTerrain < 8 || kinds.size < 4) {
    r.problem(`${W}.terrain`, `needs at least 8 features of at least 4 kinds, has ${goodTerrain} of ${kinds.size} kind${kinds.size === 1 ? '' : 's'}`);
  }

  // Relief.
  let reliefOk = false;
  if ('elevation' in map && map.elevation !== null) {
    const e = map.elevation;
    const w = `${W}.elevation`;
    if (checkKeys(r, w, e, [], ['contour_interval_m', 'contours', 'spot_heights', 'flat'])) {
      let interval = null;
      if ('contour_interval_m' in e && checkNumber(r, `${w}.contour_interval_m`, e.contour_interval_m, { nullable: true })) {
        interval = e.contour_interval_m;
        if (interval !== null && interval <= 0) {
          r.problem(`${w}.contour_interval_m`, 'must be positive');
          interval = null;
        }
      }
      const contours = listOf(r, w, e, 'contours');
      const goodContours = [];
      contours.forEach((c, i) => {
        const cw = `${w}.contours[${i}]`;
        if (!checkKeys(r, cw, c, ['elevation_m', 'points'], ['index'])) return;
        const okE = checkNumber(r, `${cw}.elevation_m`, c.elevation_m);
        const pts = checkPointList(r, `${cw}.points`, c.points, 2);
        pts.forEach((p, j) => inside(`${cw}.points[${j}]`, p));
        let index = false;
        if ('index' in c && checkBool(r, `${cw}.index`, c.index)) index = c.index;
        if (okE && pts.length >= 2) {
          goodContours.push({ elevation_m: c.elevation_m, points: pts });
          if (interval !== null) {
            const steps = c.elevation_m / interval;
            if (Math.abs(steps - Math.round(steps)) > 1e-6) {
              r.warn(`${cw}.elevation_m`, `${c.elevation_m} m is not a multiple of the ${interval} m contour interval`);
            } else {
              const shouldIndex = Math.round(steps) % 5 === 0;
              if (shouldIndex !== index) {
                r.warn(`${cw}.index`, `${c.elevation_m} m should ${shouldIndex ? '' : 'not '}be an index contour (every 5th interval, ${interval * 5} m)`);
              }
            }
          }
        }
      });
      const spots = listOf(r, w, e, 'spot_heights');
      let goodSpots = 0;
      spots.forEach((s, i) => {
        const sw = `${w}.spot_heights[${i}]`;
        if (!checkKeys(r, sw, s, ['position', 'elevation_m', 'label'], [])) return;
        const okP = checkPoint(r, `${sw}.position`, s.position);
        if (okP) inside(`${sw}.position`, s.position);
        const okE = checkNumber(r, `${sw}.elevation_m`, s.elevation_m);
        const okL = checkText(r, `${sw}.label`, s.label, { nonEmpty: true });
        if (okP && okE && okL) goodSpots += 1;
      });
      let flat = null;
      if ('flat' in e && checkText(r, `${w}.flat`, e.flat, { nullable: true })) flat = e.flat;
      if (goodContours.length > 0 && interval === null) r.problem(`${w}.contour_interval_m`, 'contours are drawn but no contour interval is given');
      if (flat !== null && flat.trim() !== '') reliefOk = true;
      else if (goodContours.length > 0 && goodSpots >= 2) reliefOk = true;
      if (!reliefOk) {
        r.problem(w, `relief needs contours and at least 2 labelled spot heights (has ${goodContours.length} contours, ${goodSpots} spot heights), or a "flat" remark`);
      }
      for (const [a, b, at] of findContourCrossings(goodContours)) {
        r.warn(`${w}.contours`, `contours [${a}] (${goodContours[a].elevation_m} m) and [${b}] (${goodContours[b].elevation_m} m) cross near [${Math.round(at[0])}, ${Math.round(at[1])}]`);
      }
    }
  } else {
    r.problem(`${W}.elevation`, 'relief is missing: give contours and at least 2 spot heights, or a "flat" remark');
  }

  // Point features.
  listOf(r, W, map, 'features').forEach((f, i) => {
    const w = `${W}.features[${i}]${isObj(f) && typeof f.label === 'string' ? ` "${f.label}"` : ''}`;
    if (!checkKeys(r, w, f, ['kind', 'position'], ['rotation_deg', 'label'])) return;
    checkEnum(r, `${w}.kind`, f.kind, POINT_KINDS);
    if (checkPoint(r, `${w}.position`, f.position)) inside(`${w}.position`, f.position);
    if ('rotation_deg' in f) checkNumber(r, `${w}.rotation_deg`, f.rotation_deg);
    if ('label' in f) checkText(r, `${w}.label`, f.label, { nullable: true });
  });

  // Units.
  const unitIds = new Map();
  listOf(r, W, map, 'units').forEach((u, i) => {
    const w = `${W}.units[${i}]${isObj(u) && typeof u.label === 'string' ? ` "${u.label}"` : ''}`;
    if (!checkKeys(r, w, u, ['id', 'affiliation', 'echelon', 'role', 'position', 'status', 'label'], ['facing_deg', 'note'])) return;
    if (checkText(r, `${w}.id`, u.id, { nonEmpty: true })) {
      if (unitIds.has(u.id)) r.problem(`${w}.id`, `unit id "${u.id}" is used twice (also units[${unitIds.get(u.id)}])`);
      else unitIds.set(u.id, i);
    }
    checkEnum(r, `${w}.affiliation`, u.affiliation, AFFILIATIONS);
    checkEnum(r, `${w}.echelon`, u.echelon, UNIT_ECHELONS);
    checkEnum(r, `${w}.role`, u.role, ROLES);
    if (checkPoint(r, `${w}.position`, u.position)) inside(`${w}.position`, u.position);
    checkEnum(r, `${w}.status`, u.status, STATUSES);
    checkText(r, `${w}.label`, u.label, { nonEmpty: true });
    if ('facing_deg' in u) checkNumber(r, `${w}.facing_deg`, u.facing_deg, { nullable: true });
    if ('note' in u) checkText(r, `${w}.note`, u.note, { nullable: true });
  });

  // Control measures.
  listOf(r, W, map, 'control_measures').forEach((c, i) => {
    const w = `${W}.control_measures[${i}]${isObj(c) && typeof c.label === 'string' ? ` "${c.label}"` : ''}`;
    if (!checkKeys(r, w, c, ['kind', 'geometry', 'label'], [])) return;
    checkEnum(r, `${w}.kind`, c.kind, CONTROL_KINDS);
    checkText(r, `${w}.label`, c.label, { nonEmpty: true });
    if (checkKeys(r, `${w}.geometry`, c.geometry, ['type', 'points'], [])) {
      const okType = checkEnum(r, `${w}.geometry.type`, c.geometry.type, CONTROL_GEOMETRY);
      const min = !okType ? 1 : c.geometry.type === 'point' ? 1 : c.geometry.type === 'polygon' ? 3 : 2;
      const pts = checkPointList(r, `${w}.geometry.points`, c.geometry.points, min);
      pts.forEach((p, j) => inside(`${w}.geometry.points[${j}]`, p));
    }
  });

  // Annotations.
  listOf(r, W, map, 'annotations').forEach((a, i) => {
    const w = `${W}.annotations[${i}]`;
    if (!checkKeys(r, w, a, ['position', 'text'], ['size'])) return;
    if (checkPoint(r, `${w}.position`, a.position)) inside(`${w}.position`, a.position);
    checkText(r, `${w}.text`, a.text, { nonEmpty: true });
    if ('size' in a) checkEnum(r, `${w}.size`, a.size, ANNOTATION_SIZES);
  });

  // Terrain pack binding.
  if ('real_world' in map && map.real_world !== null) {
    const w = `${W}.real_world`;
    if (checkKeys(r, w, map.real_world, ['terrain_id'], ['caption'])) {
      if ('caption' in map.real_world) checkText(r, `${w}.caption`, map.real_world.caption, { nullable: true });
      if (checkText(r, `${w}.terrain_id`, map.real_world.terrain_id, { nonEmpty: true })) {
        const pack = packExtent(map.real_world.terrain_id);
        if (pack.error) r.problem(`${w}.terrain_id`, pack.error);
        else if (width !== null && (width !== pack.extent.width || height !== pack.extent.height)) {
          r.problem(`${W}.extent_m`, `${width} x ${height} differs from the pack's ${pack.extent.width} x ${pack.extent.height} (${pack.source})`);
        }
      }
    }
  }
  return scenarioId;
}

function checkScenario(r, s, fileId) {
  if (!checkKeys(r, '', s, [...TEXT_FIELDS, 'time_limit_seconds', 'map'], NOT_AUTHORED)) return;
  for (const k of TEXT_FIELDS) if (k in s) checkText(r, k, s[k], { nonEmpty: true });
  for (const k of NOT_AUTHORED) if (k in s) r.warn(k, 'is filled in by the service; leave it out of the file');
  if ('best_difficulty' in s && s.best_difficulty !== null) checkEnum(r, 'best_difficulty', s.best_difficulty, DIFFICULTIES);

  if (typeof s.id === 'string') {
    if (s.id !== fileId) r.problem('id', `"${s.id}" does not match the file name "${fileId}.json"`);
    if (!/^[a-z0-9]+(-[a-z0-9]+)*$/.test(s.id)) r.problem('id', `"${s.id}" must be lower-case words joined by hyphens`);
  }
  if ('time_limit_seconds' in s && checkNumber(r, 'time_limit_seconds', s.time_limit_seconds, { integer: true })) {
    const t = s.time_limit_seconds;
    if (t < 90 || t > 900) r.problem('time_limit_seconds', `${t} is outside 90–900`);
    if (typeof s.requirement === 'string') {
      const said = announcedSeconds(s.requirement);
      if (said === null) r.warn('requirement', 'does not say the time ("In 4 minutes, ...")');
      else if (said !== t) r.warn('requirement', `announces ${said} s but time_limit_seconds is ${t}`);
    }
  }
  if (typeof s.adjudicator_notes === 'string') {
    const n = wordCount(s.adjudicator_notes);
    if (n < 150 || n > 400) r.problem('adjudicator_notes', `${n} words; must be 150–400`);
  }
  if ('map' in s) checkMap(r, s.map, s.id);
}

// ------------------------------------------------------------------ spread

function echelonClass(text) {
  const t = text.toLowerCase();
  if (/\bcompan(y|ies)\b|\bbattery\b|\btroop\b/.test(t)) return 'company';
  if (/\bplatoon\b|\bsection\b/.test(t)) return 'section or platoon';
  if (/\bsquad\b/.test(t)) return 'squad';
  if (/\bfire ?team\b|\bteam\b|\bpair\b|\bbuddy\b|\bcrew\b|\bpatrol of [2-5]\b/.test(t)) return 'fire team or pair';
  return 'other';
}

function eraClass(s) {
  const t = `${s.setting} ${s.title}`.toLowerCase();
  if (/training area|exercise|fictional|generic/.test(t)) return 'fictional';
  if (/peacekeep|stability|counter-?insurgency|\bcoin\b|afghan|helmand|iraq|baghdad|kosovo|bosnia|mali|checkpoint/.test(t)) return 'coin';
  if (/vietnam|1965|1966|1967|1968|1969|1970|1971|1972/.test(t)) return 'vietnam';
  if (/korea|195[0-3]/.test(t)) return 'korea';
  if (/19(39|4[0-5])|normandy|second world war|world war ii|ww2|wwii/.test(t)) return 'ww2';
  if (/cold war|present|20\d\d|19[5-9]\d/.test(t)) return 'conventional';
  return 'other';
}

function conditionClasses(s) {
  const t = `${s.title} ${s.setting} ${s.terrain_weather}`.toLowerCase();
  const out = [];
  if (/\bnight\b|darkness|moonless|\bnvg|night vision/.test(t)) out.push('night');
  if (/winter|arctic|snow|frozen|sub-zero|\bice\b/.test(t)) out.push('winter');
  if (/urban|town|city|village|street|built-up/.test(t)) out.push('urban');
  if (/jungle|dense forest|thick forest|forest/.test(t)) out.push('forest');
  if (/desert|wadi|dunes?\b/.test(t)) out.push('desert');
  if (/mountain|alpine|massif|\bpass\b/.test(t)) out.push('mountain');
  if (/river|canal|lake|estuary|crossing|flooded|water obstacle/.test(t)) out.push('water');
  return out;
}

function printSpread(scenarios) {
  const ech = new Map();
  const era = new Map();
  const cond = new Map();
  const bump = (m, k) => m.set(k, (m.get(k) || 0) + 1);
  let guessed = 0;
  for (const s of scenarios) {
    bump(ech, echelonClass(s.echelon));
    const row = SPREAD[s.id];
    if (!row) guessed += 1;
    bump(era, row ? row.era : eraClass(s));
    for (const c of row ? row.conditions : conditionClasses(s)) bump(cond, c);
  }
  const line = (label, have, want) => `  ${label.padEnd(40)} ${String(have).padStart(3)}${want ? `   (library target >= ${want})` : ''}`;
  console.log(`\nSpread of ${scenarios.length} valid scenario${scenarios.length === 1 ? '' : 's'}` +
    (guessed ? ` (${guessed} classified from keywords, add them to SPREAD in this script if wrong)` : ''));
  console.log(' Echelon of the player\'s command:');
  for (const [k, want] of ECHELON_TARGETS) console.log(line(k, ech.get(k) || 0, want));
  if (ech.get('other')) console.log(line('unrecognised', ech.get('other')));
  console.log(' Setting:');
  for (const [k, label, want] of ERA_TARGETS) console.log(line(label, era.get(k) || 0, want));
  if (era.get('other')) console.log(line('unrecognised', era.get('other')));
  console.log(' Conditions:');
  for (const [k, want] of CONDITION_TARGETS) console.log(line(k, cond.get(k) || 0, want));
  const times = scenarios.map((s) => s.time_limit_seconds).sort((a, b) => a - b);
  if (times.length) console.log(` Decision windows: ${times[0]}–${times[times.length - 1]} s, median ${times[Math.floor(times.length / 2)]} s`);
}

// ------------------------------------------------------------------ main

function main(argv) {
  const showSummary = !argv.includes('--no-summary');
  const args = argv.filter((a) => !a.startsWith('--'));
  let files;
  if (args.length) files = args.map((a) => path.resolve(a));
  else if (fs.existsSync(DATA_DIR)) {
    files = fs.readdirSync(DATA_DIR).filter((n) => n.endsWith('.json')).sort().map((n) => path.join(DATA_DIR, n));
  } else files = [];
  if (!files.length) {
    console.log(`No scenario files found in ${path.relative(process.cwd(), DATA_DIR) || DATA_DIR}.`);
    return 1;
  }

  const reports = [];
  const valid = [];
  const byId = new Map();
  for (const file of files) {
    const r = new FileReport(path.relative(process.cwd(), file) || file);
    reports.push(r);
    let data;
    try {
      data = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (e) {
      r.problem('', `not valid JSON: ${e.message}`);
      continue;
    }
    checkScenario(r, data, path.basename(file, '.json'));
    if (isObj(data) && typeof data.id === 'string') {
      if (byId.has(data.id)) r.problem('id', `duplicate id "${data.id}" (also in ${byId.get(data.id)})`);
      else byId.set(data.id, r.file);
    }
    if (!r.problems.length) valid.push(data);
  }

  let bad = 0;
  let warned = 0;
  for (const r of reports) {
    if (!r.problems.length && !r.warnings.length) continue;
    console.log(`\n${r.file}`);
    for (const p of r.problems) console.log(`  PROBLEM  ${p}`);
    for (const w of r.warnings) console.log(`  warning  ${w}`);
    if (r.problems.length) bad += 1;
    if (r.warnings.length) warned += 1;
  }
  console.log(`\nChecked ${reports.length} file${reports.length === 1 ? '' : 's'}: ${reports.length - bad} passed, ${bad} with problems, ${warned} with warnings.`);
  if (showSummary) printSpread(valid);
  return bad ? 1 : 0;
}

process.exitCode = main(process.argv.slice(2));
