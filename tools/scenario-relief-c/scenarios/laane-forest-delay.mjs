const road = [[3000, 1350], [2600, 1300], [2200, 1150], [1900, 1100], [1500, 1150], [1150, 1050], [800, 1000], [400, 1050], [0, 1100]];
const stream = [[1300, 2400], [1250, 1900], [1200, 1500], [1150, 1050], [1100, 600], [1000, 0]];

export default {
  id: 'laane-forest-delay',
  title: 'Delay in the Laane Forest',
  echelon: 'Rifle platoon',
  setting: 'North-eastern Estonia, present day, late October',
  time_limit_seconds: 600,
  situation:
    'Enemy forces crossed the border at 0400. Your battalion is delaying in the forest belt to give the brigade time to occupy its main defence 25 km west. Your platoon has the Laane forest road, the only metalled road through this part of the forest. It is 0800. The company commander has given you PL ONE (the eastern edge of the map) to PL TWO (the Kaarli stream) and the time: you must not let the enemy cross PL TWO before 1300. After 1300 you withdraw west over the Kaarli bridge, which the engineers will blow at 1330 whether you are across or not. Your platoon arrived an hour ago; the enemy\'s reconnaissance is expected at PL ONE from about 0930.',
  mission:
    'Your platoon delays the enemy along the Laane forest road between PL ONE and PL TWO in order to prevent enemy forces crossing PL TWO before 1300, without becoming decisively engaged.',
  friendly_forces:
    'Three rifle sections of eight (each with a light machine gun and a recoilless anti-tank weapon with 6 rounds) and a weapons section: two general-purpose machine guns and two shoulder-fired anti-tank missile teams with four missiles each. Twenty anti-tank mines, four directional fragmentation mines, two demolition charges suited to the road culverts. Transport: three 4x4 light vehicles that can carry the platoon in two lifts. Company mortars (two 120 mm tubes, about 60 rounds for your platoon) fire on call, 3 minutes to first round; they will move at 1100 and be silent for 30 minutes. Radio works; enemy jamming was reported at dawn further north.',
  enemy_forces:
    'The enemy advance guard is expected to be led by a reconnaissance platoon in wheeled armoured vehicles and light 4x4s, followed 15–30 minutes behind by a mechanised infantry company (about 10 infantry fighting vehicles, possibly tanks). A small fixed-wing reconnaissance drone has been seen over the battalion since dawn, and artillery has followed it within minutes. Enemy dismounted patrols have used forest firebreaks to get round positions elsewhere in the battalion\'s sector.',
  terrain_weather:
    'Mature pine and spruce forest with dense undergrowth; vehicles are road-bound except on the firebreaks (sand, passable to tracks, 6 m wide, dead straight). Suuroja bog fills the ground south of the road between the firebreaks: impassable to vehicles, very slow on foot. The Harju esker is a gravel ridge 8–10 m high running north-east across the road, the only ground with any view; the road passes through a cutting in it. The Kaarli stream is 5 m wide and 1.5 m deep with soft banks: vehicles cross only at the Kaarli bridge. A gravel pit and two clear-cuts break the forest north of the road. Overcast, drizzle, 4 °C; sunrise 0815, sunset 1650. Visibility in the forest 50–150 m; along the road and firebreaks 800 m or more.',
  requirement:
    'In 10 minutes, give your delay plan and your orders to your section commanders, with your reasoning.',
  map: {
    extent_m: { width: 3000, height: 2400 },
    grid_interval_m: 250,
    grid_labels: { easting_start: 62, northing_start: 40 },
    description: 'Laane forest road between PL ONE and the Kaarli stream: platoon delay sector',
    terrain: [
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 0], [3000, 0], [3000, 2400], [0, 2400]] }, label: 'Laane forest', label_position: [500, 2150] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[1350, 950], [2500, 1000], [2650, 700], [2300, 250], [1600, 200], [1300, 500]] }, label: 'Suuroja bog', label_position: [1950, 600] },
      { kind: 'road', geometry: { type: 'polyline', points: road }, width_m: 7, label: 'Laane forest road', label_position: [2650, 1400] },
      { kind: 'stream', geometry: { type: 'polyline', points: stream }, width_m: 5, label: 'Kaarli stream', label_position: [1040, 300] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[2500, 0], [2500, 2400]] }, width_m: 6, label: 'East firebreak', label_position: [2560, 2250] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1700, 2400], [1700, 1130]] }, width_m: 6, label: 'North firebreak', label_position: [1760, 2050] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[3000, 1900], [2500, 1900], [1700, 1900], [1260, 1950], [600, 1950]] }, width_m: 6, label: 'Cross firebreak', label_position: [900, 2000] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1950, 1400], [2350, 1380], [2380, 1700], [1980, 1720]] }, label: 'Clear-cut (2019)', label_position: [2050, 1770] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[300, 1200], [700, 1180], [720, 1500], [320, 1520]] }, label: 'Clear-cut (2021)', label_position: [350, 1560] },
      { kind: 'sand', geometry: { type: 'polygon', points: [[2700, 1450], [2900, 1450], [2900, 1620], [2700, 1620]] }, label: 'Gravel pit', label_position: [2720, 1660] },
      { kind: 'building', geometry: { type: 'polygon', points: [[600, 850], [660, 850], [660, 900], [600, 900]] }, label: 'Kaarli farm', label_position: [540, 800] },
      { kind: 'water', geometry: { type: 'polygon', points: [[200, 300], [500, 250], [600, 450], [300, 550]] }, label: 'Must lake', label_position: [300, 200] },
    ],
    elevation: {
      relief: {
        base: 62,
        interval: 2,
        cells: 200,
        forms: [
          { ridge: [[2000, 0], [2150, 600], [2250, 1150], [2450, 1800], [2600, 2400]], h: 9, r: 60 },
          { slope: [0.002, 0.001] },
          { valley: stream, d: 3, r: 120 },
          { hill: [1950, 650], h: -2, r: 300 },
        ],
        spots: [
          { at: [2250, 1150], label: 'Esker cutting' },
          { at: [2450, 1800], label: 'Harju esker north', peak: 100 },
          { at: [2150, 600], label: 'Harju esker south', peak: 100 },
          { at: [1150, 1050], label: 'Kaarli bridge' },
        ],
      },
    },
    features: [
      { kind: 'bridge', position: [1150, 1050], rotation_deg: 90, label: 'Kaarli bridge' },
      { kind: 'culvert', position: [2240, 1160], label: 'Esker culvert' },
      { kind: 'culvert', position: [1700, 1110], label: 'Firebreak culvert' },
      { kind: 'crossroads', position: [2500, 1290], label: 'East firebreak junction' },
    ],
    units: [
      { id: 'plt', affiliation: 'friendly', echelon: 'platoon', role: 'infantry', position: [1050, 1100], status: 'present', facing_deg: 90, label: '2nd Platoon' },
      { id: 'eng', affiliation: 'friendly', echelon: 'team', role: 'engineer', position: [1100, 980], status: 'present', label: 'Engineer demolition team (Kaarli bridge)' },
      { id: 'recce', affiliation: 'hostile', echelon: 'platoon', role: 'recon', position: [2950, 1360], status: 'template', facing_deg: 270, label: 'Enemy reconnaissance (expected 0930)' },
      { id: 'mech', affiliation: 'hostile', echelon: 'company', role: 'mech_infantry', position: [2980, 1500], status: 'template', facing_deg: 270, label: 'Mechanised company (15–30 min behind)' },
      { id: 'patrol', affiliation: 'hostile', echelon: 'squad', role: 'recon', position: [2900, 2200], status: 'lost_contact', label: 'Dismounted patrol (reported 0640, 3 km north)' },
    ],
    control_measures: [
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[2990, 0], [2990, 2400]] }, label: 'PL ONE' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: stream }, label: 'PL TWO (Kaarli stream)' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[0, 2350], [3000, 2350]] }, label: 'Platoon north boundary' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[0, 60], [3000, 60]] }, label: 'Platoon south boundary' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[1150, 1050]] }, label: 'CP KAARLI (bridge, blown 1330)' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[2500, 1290]] }, label: 'TRP 10 (firebreak junction)' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[2240, 1160]] }, label: 'TRP 11 (esker cutting)' },
    ],
    annotations: [
      { position: [1800, 800], text: 'Impassable to vehicles', size: 'small' },
      { position: [2520, 900], text: 'Firebreak: 800 m straight view', size: 'small' },
      { position: [20, 1150], text: 'Brigade main defence 25 km', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the enemy reconnaissance platoon (three wheeled armoured vehicles, two 4x4s) reaches PL ONE at 0940 and moves cautiously, dismounting at every cutting; the mechanised company (ten infantry fighting vehicles, no tanks) follows 20 minutes behind. A drone is over the road from 1000 onward: any position that fires for more than about four minutes, or that drives back along the road in the open, draws artillery within six to eight minutes. The dismounted patrol (eight men) comes down the North firebreak and reaches the road at the Firebreak culvert at about 1140, behind an unwary first position, and aims to watch the Kaarli bridge.\n\nThe dilemma: 5 hours to buy with 35 soldiers; the esker is the only ground with a view but is obvious and becomes an artillery target; the bog protects the south but the firebreaks let the enemy round the north; the withdrawal runs along one road to one bridge that will be blown at 1330; and the mortars go quiet from 1100 to 1130.\n\nSound approaches: (1) two or three successive positions (esker cutting, firebreak junction or culvert, Kaarli bridge) with short, violent engagements — mines on the road beyond the cutting, missiles on the lead vehicles, then break before artillery arrives; (2) a single strong ambush on the esker with mined culverts behind to slow the follow-up and a rear position at the bridge; in both, a small screen or mines on the North firebreak and a vehicle plan that moves back under the forest canopy in bounds. Mine belts must be watched. A good plan states triggers for leaving each position (time, enemy dismounting, artillery) and who covers the last section back over the bridge.\n\nCommon errors: everything on the esker (fixed then shelled); no watch on the North firebreak (cut off at the culvert); firing too long from one place; spending all missiles on reconnaissance vehicles; losing track of the 1330 demolition.\n\nTiming: each engagement and break costs the enemy 40–60 minutes; three such delays reach 1300.',
};
