const brook = [[3000, 520], [2600, 560], [2200, 520], [1800, 600], [1400, 640], [1000, 560], [500, 600], [0, 520]];
const rail = [[3000, 1500], [2600, 1180], [2250, 900], [1900, 640], [1500, 480], [1060, 420], [600, 200], [300, 0]];

export default {
  id: 'brackenfold-crossroads',
  title: 'Hold at Brackenfold',
  echelon: 'Rifle company',
  setting: 'Westmarch Training Area (fictional), autumn',
  time_limit_seconds: 900,
  situation:
    'The enemy\'s advance has broken through the covering force 15 km east of here. Your battalion is establishing a defence along the Westwood road, and your company has been given the Brackenfold crossroads, the battalion\'s left. It is 1800; your platoons and attachments arrived an hour ago and are in the village. Division expects the enemy\'s lead battalion to reach Hallow Ridge at first light (0630) tomorrow. The brigade counter-attack will not be ready before 1300. You have twelve hours of darkness and an engineer platoon to prepare the position.',
  mission:
    'Your company defends in sector from Hallow Ridge to the Westwood road no later than 0530 tomorrow in order to prevent enemy forces from passing the Brackenfold crossroads toward Westwood before 1300.',
  friendly_forces:
    'Three rifle platoons (each of three squads, two light machine guns per squad, two general-purpose machine guns per platoon, 10 light anti-armour weapons). Weapons platoon: two medium-range anti-tank missile teams (six missiles each), two 81 mm mortars (180 rounds including 40 smoke and 20 illumination). Attached: an engineer platoon with 300 anti-tank mines, 600 m of concertina wire and demolitions for one bridge or culvert; one section of two heavy anti-tank missile vehicles (eight missiles each) until 1000 tomorrow. Battalion\'s artillery has two on-call fire missions for you. On your right, B Company holds the Westwood road 1.5 km south-west. On your left, nobody: the battalion\'s recce platoon screens Longcopse.',
  enemy_forces:
    'Expect the advance guard of a mechanised infantry battalion: a reinforced company of about 10 infantry fighting vehicles with 30 mm cannon and anti-tank missiles, and a platoon of three tanks, preceded by wheeled reconnaissance vehicles and supported by a battery of 122 mm howitzers. The enemy normally fixes a defended village and bypasses it. He attacks at first light after 15–20 minutes of artillery fire. Attack helicopters have not been seen in this sector.',
  terrain_weather:
    'Hallow Ridge, 2 km east of the crossroads, is the last high ground before Westwood; its western slope falls gently 40 m to the village over open fields cut by thick hedgerows (2 m high, tank-passable only at gates and gaps). Bracken Brook runs west in a shallow valley 600 m south of the crossroads: 4 m wide, soft banks, marshy in places, crossable by tracked vehicles only at the Mill ford and the Brook bridge. The disused railway runs south-west on an embankment 3–4 m high, passable to vehicles only through the Railway underpass on the Hallow road and over the level crossing on the Westwood road. Longcopse is mixed woodland, passable to infantry, poor for vehicles. Overcast, dry, 8 °C. Sunrise 0710, first light 0630. Ground firm.',
  requirement:
    'In 15 minutes, give your concept of operations and the tasks to your platoons and attachments, with your reasoning.',
  map: {
    extent_m: { width: 3000, height: 2500 },
    grid_interval_m: 500,
    grid_labels: { easting_start: 14, northing_start: 36 },
    description: 'Brackenfold crossroads and Hallow Ridge, Westmarch Training Area: company defence sector',
    terrain: [
      { kind: 'crops', geometry: { type: 'polygon', points: [[0, 700], [3000, 700], [3000, 1800], [0, 1800]] }, label: 'Open fields', label_position: [1700, 1650] },
      { kind: 'urban', geometry: { type: 'polygon', points: [[1000, 1050], [1350, 1000], [1450, 1200], [1380, 1400], [1100, 1420], [980, 1250]] }, label: 'Brackenfold', label_position: [1180, 1470] },
      { kind: 'road', geometry: { type: 'polyline', points: [[3000, 1350], [2500, 1300], [2000, 1260], [1600, 1220], [1200, 1200], [700, 1100], [0, 900]] }, width_m: 8, label: 'Hallow road', label_position: [2700, 1390] },
      { kind: 'road', geometry: { type: 'polyline', points: [[1250, 2500], [1220, 1800], [1200, 1200], [1150, 700], [1000, 300], [700, 0]] }, width_m: 7, label: 'Westwood road', label_position: [980, 200] },
      { kind: 'railway', geometry: { type: 'polyline', points: rail }, width_m: 6, label: 'Disused railway (embankment)', label_position: [2330, 900] },
      { kind: 'stream', geometry: { type: 'polyline', points: brook }, width_m: 4, label: 'Bracken Brook', label_position: [2500, 470] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[400, 540], [900, 520], [1000, 620], [500, 660]] }, label: 'Brook marsh', label_position: [600, 470] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[1900, 1900], [2700, 1850], [3000, 2100], [3000, 2500], [1800, 2500], [1700, 2200]] }, label: 'Longcopse', label_position: [2300, 2250] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 1900], [600, 1950], [700, 2500], [0, 2500]] }, label: 'Westwood copse', label_position: [250, 2250] },
      { kind: 'orchard', geometry: { type: 'polygon', points: [[1450, 1250], [1650, 1280], [1640, 1450], [1420, 1420]] }, label: 'Church orchard', label_position: [1700, 1480] },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[1800, 700], [1850, 1250], [1900, 1900]] }, width_m: 3 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[2200, 700], [2250, 1280], [2300, 1850]] }, width_m: 3 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[1450, 800], [2900, 850]] }, width_m: 3 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[1500, 1600], [2900, 1650]] }, width_m: 3 },
      { kind: 'building', geometry: { type: 'polygon', points: [[1940, 590], [2000, 590], [2000, 640], [1940, 640]] }, label: 'Bracken Mill', label_position: [2030, 680] },
    ],
    elevation: {
      relief: {
        base: 110,
        interval: 10,
        forms: [
          { ridge: [[2450, 0], [2500, 900], [2450, 1600], [2550, 2500]], h: 45, r: 300 },
          { hill: [2500, 1700], h: 12, r: 250 },
          { valley: brook, d: 12, r: 250 },
          { slope: [0.004, 0.004] },
          { hill: [300, 2200], h: 10, r: 400 },
        ],
        spots: [
          { at: [2500, 1700], label: 'Hallow Knoll', peak: 300 },
          { at: [2480, 500], label: 'Hallow Ridge south', peak: 300 },
          { at: [1200, 1200], label: 'Brackenfold crossroads' },
          { at: [300, 2200], label: 'Westwood Hill', peak: 300 },
        ],
      },
    },
    features: [
      { kind: 'crossroads', position: [1200, 1200], label: 'Brackenfold crossroads' },
      { kind: 'church', position: [1420, 1300], label: 'Brackenfold church' },
      { kind: 'bridge', position: [1115, 583], rotation_deg: 20, label: 'Brook bridge' },
      { kind: 'ford', position: [1990, 562], label: 'Mill ford' },
      { kind: 'culvert', position: [2790, 1330], label: 'Railway underpass' },
      { kind: 'gate', position: [1042, 411], label: 'Level crossing' },
    ],
    units: [
      { id: 'coy', affiliation: 'friendly', echelon: 'company', role: 'infantry', position: [1150, 1250], status: 'present', label: 'A Company (in Brackenfold)' },
      { id: 'eng', affiliation: 'friendly', echelon: 'platoon', role: 'engineer', position: [1000, 1180], status: 'present', label: 'Engineer platoon' },
      { id: 'bcoy', affiliation: 'friendly', echelon: 'company', role: 'infantry', position: [200, 100], status: 'present', facing_deg: 90, label: 'B Company (Westwood road)' },
      { id: 'recce', affiliation: 'friendly', echelon: 'platoon', role: 'recon', position: [2400, 2150], status: 'present', facing_deg: 90, label: 'Recce platoon screen (Longcopse)' },
      { id: 'adv', affiliation: 'hostile', echelon: 'company', role: 'mech_infantry', position: [2950, 1400], status: 'template', facing_deg: 270, label: 'Enemy advance guard (expected 0630)' },
      { id: 'enrecce', affiliation: 'hostile', echelon: 'platoon', role: 'recon', position: [2950, 900], status: 'template', facing_deg: 270, label: 'Enemy reconnaissance (expected before first light)' },
    ],
    control_measures: [
      { kind: 'boundary', geometry: { type: 'polyline', points: [[0, 350], [1400, 250], [3000, 200]] }, label: 'A/B Company boundary' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[0, 2450], [3000, 2450]] }, label: 'Battalion left boundary' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[2500, 200], [2500, 2450]] }, label: 'PL HALLOW' },
      { kind: 'objective', geometry: { type: 'polygon', points: [[1100, 1100], [1300, 1100], [1300, 1300], [1100, 1300]] }, label: 'Key terrain: crossroads' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[2790, 1330]] }, label: 'TRP 1 (underpass)' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[1990, 562]] }, label: 'TRP 2 (Mill ford)' },
    ],
    annotations: [
      { position: [2580, 1050], text: 'Embankment 3–4 m', size: 'small' },
      { position: [2700, 2380], text: 'Open flank', size: 'normal' },
      { position: [40, 1000], text: 'To Westwood 4 km', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: two wheeled reconnaissance vehicles with dismounts probe the Hallow road at 0410 and the Mill ford at 0440, looking for mines and the edge of the defence. Artillery falls on Brackenfold and the crossroads from 0610 to 0630 (about 400 rounds): anything in the village takes casualties and loses wire. At 0630 one IFV platoon and the tanks fix the village from Hallow Ridge at 1,500–2,000 m; the other two IFV platoons go south, through the Railway underpass and along Bracken Brook to the Mill ford, aiming for the Westwood road behind the village and the open seam with B Company. If the underpass is blocked they try the ford; if both are blocked and covered, they mass for a deliberate attack at about 0900. The heavy missiles leave at 1000, and the 1300 counter-attack is real.\n\nThe dilemma: the village is the obvious position and the enemy\'s artillery target; Hallow Ridge gives long fields of fire but is a forward slope against tanks and impossible to hold against a battalion; the south (underpass, brook, ford) is where the enemy goes, and the north (Longcopse) is an open flank.\n\nSound approaches: (1) a reverse-slope defence west of Hallow Ridge with engagement areas on the ridge exits, one platoon in depth at the crossroads dug in outside the built-up centre, mines and demolition on the underpass and ford covered by missiles, and a reserve ready to block the ford or the Longcopse edge; (2) a platoon strongpoint at the crossroads with the other two south-east covering the underpass and brook; (3) a mobile defence using the hedgerows in depth. Coordination with B Company on the seam and a counter-recce plan to kill or blind the 0410 probe are marks of a strong plan.\n\nCommon errors: all three platoons in the village (destroyed by the artillery, bypassed); forward slope on Hallow Ridge (tanks destroy positions from 2 km); ignoring the railway underpass; mines not covered by fire; no reserve; keeping the heavy missiles after 1000.\n\nTiming: the engineers need six hours for the underpass and ford; obstacle priorities must be fixed by 2000.',
};
