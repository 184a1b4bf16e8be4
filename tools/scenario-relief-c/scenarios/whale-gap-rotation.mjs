// Names, positions and heights follow tools/terrain/sites/ntc-whale-gap.json.
const buffer = (line, r) => {
  // A rough outline r metres either side of a polyline.
  const left = [];
  const right = [];
  line.forEach((p, i) => {
    const a = line[Math.max(0, i - 1)];
    const b = line[Math.min(line.length - 1, i + 1)];
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const n = Math.hypot(dx, dy);
    left.push([Math.round(p[0] - (dy / n) * r), Math.round(p[1] + (dx / n) * r)]);
    right.push([Math.round(p[0] + (dy / n) * r), Math.round(p[1] - (dx / n) * r)]);
  });
  return [...left, ...right.reverse()].map(([x, y]) => [Math.min(4400, Math.max(0, x)), Math.min(3300, Math.max(0, y))]);
};

const whale = [[450, 1050], [900, 1280], [1300, 1450], [1700, 1620], [2050, 1800]];
const northRidge = [[2250, 3300], [2450, 2750], [2700, 2330], [3200, 2150], [3900, 2080], [4400, 2120]];
const gapWadi = [[4400, 1500], [3600, 1640], [2900, 1860], [2350, 2060], [1700, 2330], [900, 2580], [330, 2700]];
const mainTrack = [[4400, 1330], [3600, 1470], [2900, 1720], [2400, 1990], [1800, 2230], [1000, 2380], [0, 2300]];

export default {
  id: 'whale-gap-rotation',
  title: 'Through the Whale Gap',
  echelon: 'Mechanised infantry company team',
  setting: 'National Training Center, Fort Irwin, California — present-day rotation',
  time_limit_seconds: 720,
  situation:
    'Day 9 of your brigade\'s rotation at the National Training Center. Your battalion attacks west this morning through Whale Gap, the 600 m gap between the Whale\'s nose and the north ridge tip, to get its main body onto the west valley floor. Your company team leads. It is 0415; you are in the attack position, ATTACK POSITION DIAMOND, on the east valley floor. Line of departure (PL IRON) at 0600; first light 0520, sunrise 0550. The battalion scouts have had an observation post on the north ridge high point since 0200. They report: dug-in vehicle positions on the reverse side of the Whale\'s nose (two, possibly three); a wire obstacle across the gap at its narrowest point, with what looks like an open lane along the gap wadi; movement on Hill 876 at 0330, not seen since; engine noise in the west valley floor at 0400.',
  mission:
    'Team CHARGER attacks at 0600 to seize OBJ SLAM, the west exit of Whale Gap, in order to pass the battalion\'s main body through the gap onto the west valley floor.',
  friendly_forces:
    'Team CHARGER: two mechanised infantry platoons (four infantry fighting vehicles each, 25 mm cannon and anti-tank missiles, three dismounted squads per platoon); one tank platoon (four tanks, two with mine ploughs); an engineer squad with an armoured breaching vehicle and one mine-clearing line charge; the company fire-support team; one small unmanned aircraft with about 60 minutes of flight. Fire support: the battalion\'s 120 mm mortar platoon (four tubes) in direct support; a 155 mm battery with priority of fires to you from 0545 to 0630, including 10 minutes of smoke. The battalion\'s other two company teams follow 3 km behind. All vehicles and soldiers wear laser engagement gear; observer-controllers assess casualties.',
  enemy_forces:
    'The opposing force is an experienced, well-drilled motorised rifle battalion that knows this ground intimately. It normally defends a gap with a reinforced platoon on the shoulders, anti-tank missile teams sited for flank shots, a wire and mine obstacle with a deliberate lane into an engagement area, a reconnaissance team calling artillery from high ground, and a tank platoon ready to counter-attack. It uses simulated chemical strikes on attack positions. Expect its artillery within minutes of being seen.',
  terrain_weather:
    'Desert. The Whale is a bare rock and scree ridge standing 150–200 m above the valley floors; its nose overlooks the gap at close range. The north ridge is rocky and steep; the north ridge track runs along its south foot toward the gap. The east valley floor is open gravel, good going, cut by shallow wadis; the gap wadi has banks 1–3 m high and a soft sand bed in which vehicles bog. The west valley floor beyond the gap is sandy and falls west to the dry lake. Clear, calm, 18 °C at dawn rising to 38 °C by 1100; dust from every vehicle will be visible for kilometres after sunrise; the rising sun will be behind you, in the enemy\'s eyes.',
  requirement:
    'In 12 minutes, give your concept of the operation and your tasks to the platoons, engineers and fire-support team, with your reasoning.',
  map: {
    extent_m: { width: 4400, height: 3300 },
    grid_interval_m: 500,
    grid_labels: { easting_start: 52, northing_start: 6 },
    description: 'Whale Gap, National Training Center: Team CHARGER\'s attack from the east valley floor',
    real_world: { terrain_id: 'ntc-whale-gap', caption: 'Whale Gap, Fort Irwin' },
    terrain: [
      { kind: 'sand', geometry: { type: 'polygon', points: [[0, 1800], [600, 1500], [1500, 1900], [2000, 2100], [2250, 2400], [2250, 3300], [0, 3300]] }, label: 'The west valley floor', label_position: [1000, 2850] },
      { kind: 'sand', geometry: { type: 'polygon', points: [[2400, 0], [4400, 0], [4400, 1950], [3200, 2050], [2700, 2200], [2300, 1800], [2500, 900]] }, label: 'The east valley floor', label_position: [3400, 1300] },
      { kind: 'sand', geometry: { type: 'polygon', points: [[0, 0], [2400, 0], [2500, 900], [1900, 1300], [900, 1100], [0, 1000]] }, label: 'The south flats', label_position: [1200, 400] },
      { kind: 'sand', geometry: { type: 'polygon', points: [[0, 2450], [350, 2480], [520, 2680], [420, 2930], [0, 2950]] }, label: 'The dry lake', label_position: [200, 3000] },
      { kind: 'scree', geometry: { type: 'polygon', points: buffer(whale, 230) }, label: 'The Whale', label_position: [1100, 1180] },
      { kind: 'scree', geometry: { type: 'polygon', points: buffer(northRidge, 180) }, label: 'The north ridge', label_position: [3300, 2380] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[3300, 750], [3550, 680], [3720, 880], [3620, 1100], [3380, 1080]] }, label: 'Hill 876', label_position: [3750, 800] },
      { kind: 'stream', geometry: { type: 'polyline', points: gapWadi }, width_m: 25, label: 'The gap wadi (dry)', label_position: [3600, 1700] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[2150, 3300], [1950, 2950], [1750, 2600], [1550, 2380]] }, width_m: 15, label: 'The north wadi', label_position: [1700, 2900] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[3700, 2030], [3550, 1800], [3350, 1700]] }, width_m: 12, label: 'The east wadi', label_position: [3650, 1880] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[2600, 450], [1800, 620], [1000, 700], [0, 760]] }, width_m: 15, label: 'The south wadi', label_position: [1600, 580] },
      { kind: 'road', geometry: { type: 'polyline', points: mainTrack }, width_m: 8, label: 'The main track', label_position: [4000, 1350] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[2500, 0], [2350, 700], [1600, 880], [800, 900], [0, 960]] }, width_m: 5, label: 'The south track', label_position: [700, 950] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[3200, 1900], [2900, 1960], [2700, 2100]] }, width_m: 4, label: 'The north ridge track', label_position: [3000, 2010] },
    ],
    elevation: {
      pack: {
        interval: 10,
        tolerance: 6,
        spots: [
          { at: [1300, 1450], elevation_m: 931, label: 'The Whale summit' },
          { at: [2000, 1780], elevation_m: 842, label: 'The Whale\'s nose' },
          { at: [600, 1130], elevation_m: 832, label: 'The Whale\'s tail' },
          { at: [2700, 2330], elevation_m: 840, label: 'North ridge tip' },
          { at: [3900, 2080], elevation_m: 902, label: 'North ridge high point' },
          { at: [3500, 900], elevation_m: 876, label: 'Hill 876' },
          { at: [2350, 2060], elevation_m: 787, label: 'Whale Gap' },
        ],
      },
    },
    features: [
      { kind: 'op', position: [3900, 2080], label: 'Scout OP (north ridge high point)' },
      { kind: 'crossroads', position: [2900, 1725], label: 'Ridge track junction' },
    ],
    units: [
      { id: 'charger', affiliation: 'friendly', echelon: 'company', role: 'mech_infantry', position: [4150, 1380], status: 'present', facing_deg: 290, label: 'Team CHARGER' },
      { id: 'scouts', affiliation: 'friendly', echelon: 'section', role: 'recon', position: [3880, 2060], status: 'present', facing_deg: 250, label: 'Battalion scouts' },
      { id: 'nose', affiliation: 'hostile', echelon: 'platoon', role: 'mech_infantry', position: [1880, 1800], status: 'suspected', facing_deg: 70, label: 'OPFOR vehicle positions (Whale\'s nose)' },
      { id: 'tip', affiliation: 'hostile', echelon: 'team', role: 'anti_tank', position: [2650, 2300], status: 'template', facing_deg: 150, label: 'OPFOR anti-tank team (north ridge tip)' },
      { id: 'hill876', affiliation: 'hostile', echelon: 'team', role: 'recon', position: [3500, 920], status: 'lost_contact', facing_deg: 0, label: 'Movement on Hill 876 (0330)' },
      { id: 'tanks', affiliation: 'hostile', echelon: 'platoon', role: 'armor', position: [1500, 2500], status: 'template', facing_deg: 90, label: 'OPFOR tank reserve (engine noise 0400)' },
    ],
    control_measures: [
      { kind: 'checkpoint', geometry: { type: 'point', points: [[4150, 1380]] }, label: 'ATTACK POSITION DIAMOND' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[3900, 0], [3850, 1500], [3950, 1900]] }, label: 'PL IRON (line of departure)' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[2150, 1650], [2400, 2000], [2650, 2400]] }, label: 'PL COPPER (the gap)' },
      { kind: 'objective', geometry: { type: 'polygon', points: [[1700, 2150], [2050, 2100], [2150, 2400], [1800, 2500]] }, label: 'OBJ SLAM' },
      { kind: 'axis_of_advance', geometry: { type: 'polyline', points: [[4150, 1380], [3600, 1470], [2900, 1720], [2400, 1990], [1950, 2300]] }, label: 'Axis STEEL' },
      { kind: 'obstacle_wire', geometry: { type: 'polyline', points: [[2200, 1880], [2350, 2050], [2520, 2250]] }, label: 'Wire obstacle (scouts, 0300)' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[4400, 2350], [3000, 2500], [2400, 3300]] }, label: 'Team north boundary' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[4400, 500], [2600, 420], [1000, 680], [0, 740]] }, label: 'Team south boundary' },
    ],
    annotations: [
      { position: [2450, 1750], text: 'Open lane along the wadi?', size: 'small' },
      { position: [3700, 3150], text: 'LD 0600, sunrise 0550', size: 'normal' },
      { position: [200, 2200], text: 'Battalion follows 3 km behind', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the Whale\'s nose holds an OPFOR reinforced platoon — three infantry fighting vehicles hull-down on the reverse side, two anti-tank missile teams in the rocks with flank shots across the gap, and about fifteen dismounts. A wheeled anti-tank missile vehicle sits below the north ridge tip firing south across the gap. The wire and surface-laid mines run across the gap at PL COPPER; the open lane along the gap wadi is deliberate: its sand bed bogs vehicles and it is the centre of the engagement area. An OPFOR reconnaissance team on Hill 876 has watched ATTACK POSITION DIAMOND since 0330 and will call artillery and a simulated chemical strike on it at 0540. The OPFOR tank platoon (four) waits in the north wadi and counter-attacks toward OBJ SLAM about 20 minutes after the first vehicle reaches the obstacle.\n\nThe dilemma: speed through a narrow gap under observation versus the time needed to take the shoulders and breach properly; the obvious lane is a trap; the eyes on Hill 876 will wreck the team before it crosses the line of departure unless dealt with.\n\nSound approaches: (1) before first light, dismounted infantry climbs onto the Whale\'s nose from the south flats side while the scouts and mortars deal with Hill 876; at 0600 tanks and fighting vehicles in support-by-fire positions on the east valley floor and north ridge track suppress the nose and the ridge tip; smoke; engineers breach the wire north of the wadi with the line charge and ploughs; one platoon passes through to OBJ SLAM and orients north toward the tank counter-attack; (2) a fully mounted deliberate breach with artillery, smoke and a reserve, accepting more risk on the shoulders. Strong plans move out of the attack position before 0540.\n\nCommon errors: taking the wadi lane (vehicles bogged and destroyed); rushing the gap mounted without suppressing the nose; staying in DIAMOND (chemical strike and artillery); ignoring Hill 876; no plan for the tank counter-attack on OBJ SLAM; dust from an early daylight move.\n\nTiming: a dismounted climb to the nose takes about 90 minutes; ordered by 0430 it is in place by 0600.',
};
