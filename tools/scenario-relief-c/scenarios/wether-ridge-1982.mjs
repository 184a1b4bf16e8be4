const crest = [[200, 1250], [600, 1200], [1000, 1250], [1400, 1300], [1900, 1280]];

export default {
  id: 'wether-ridge-1982',
  title: 'Night Attack on Wether Ridge',
  echelon: 'Rifle platoon',
  setting: 'East Falkland, June 1982',
  time_limit_seconds: 420,
  situation:
    'Your company is attacking Wether Ridge by night, silent until contact, to clear it by 0300 so that the battalion\'s next company can pass through to the high ground beyond before first light. Your platoon leads, with West Tor as its objective; the rest of the company follows 400 m behind, ready to pass through to Middle Tor. You crossed the start line at the Sheep fence at 2200. At 2320, 250 m short of West Tor, your lead section walked into a minefield on the southern approach: Private Dunmore has lost a foot and is being treated where he fell. Seconds later a heavy machine gun opened fire from Middle Tor along the southern slope, followed by rifle fire and a parachute flare from West Tor. Your platoon is now lying in the peat and rocks between the Peat stream and the foot of West Tor. It is 2325. No one else has been hit.',
  mission:
    'Your platoon seizes West Tor by 0100 in order to let the company pass through to Middle Tor.',
  friendly_forces:
    'Three sections of eight, each with a general-purpose machine gun, self-loading rifles, one M79 grenade launcher and four 66 mm light anti-tank rockets; platoon headquarters with an 84 mm Carl Gustav (six rounds) and the platoon radio. Two image-intensifying night sights in the platoon. Each man carries two grenades and a white phosphorus grenade per section. Artillery: a battery of 105 mm light guns on call through the company\'s forward observer, who is with company headquarters 400 m behind; naval gunfire from a frigate (4.5-inch gun) until 0400. The company\'s two 81 mm mortars are still moving up and will not be ready before 0015. Casualty evacuation is by stretcher to the company aid post at the Sheep fence, then by helicopter at first light only.',
  enemy_forces:
    'Wether Ridge is held by an enemy infantry company. Intelligence before the attack placed a platoon on West Tor, a platoon with a heavy machine gun on Middle Tor, and company headquarters on East Tor. The enemy has some night sights. Minefields were suspected on the southern slopes but were not marked on any overlay. The defenders are conscripts who have been on the ridge, cold and short of food, for six weeks; some of their positions are known to fight hard.',
  terrain_weather:
    'Wether Ridge is a 2 km spine of grey rock tors rising about 150 m above the valley, each tor a jumble of boulders and crags with sangars in the clefts. The southern slope is peat and white grass, sodden, with rock outcrops; the Stone run on the northern slope is a river of boulders 100 m wide, very slow and noisy to cross but without mines. The Peat stream runs along the foot of the slope. Night, no moon, broken cloud, wind west 25 knots, sleet showers, −3 °C with wind chill far lower. Flares and gun flashes destroy night vision. First light about 0730.',
  requirement:
    'In 7 minutes, give your orders to your section commanders and explain your reasoning.',
  map: {
    extent_m: { width: 2000, height: 1600 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 26, northing_start: 70 },
    description: 'Wether Ridge, East Falkland: West, Middle and East Tors from the south at night',
    terrain: [
      { kind: 'scree', geometry: { type: 'polygon', points: [[350, 1150], [560, 1130], [620, 1260], [520, 1330], [380, 1300]] }, label: 'West Tor', label_position: [400, 1360] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[950, 1180], [1150, 1190], [1180, 1310], [1000, 1330]] }, label: 'Middle Tor', label_position: [1020, 1370] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[1550, 1200], [1780, 1210], [1800, 1340], [1600, 1350]] }, label: 'East Tor', label_position: [1620, 1390] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[100, 1300], [300, 1350], [700, 1450], [900, 1600], [500, 1600], [100, 1450]] }, label: 'Stone run', label_position: [350, 1500] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[700, 880], [780, 870], [800, 950], [720, 960]] }, label: 'Boulder outcrop', label_position: [820, 900] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[0, 300], [2000, 350], [2000, 700], [0, 650]] }, label: 'Valley bog', label_position: [1400, 480] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[0, 780], [400, 800], [800, 760], [1200, 790], [1600, 760], [2000, 800]] }, width_m: 3, label: 'Peat stream', label_position: [1300, 740] },
      { kind: 'water', geometry: { type: 'polygon', points: [[1300, 550], [1420, 540], [1450, 620], [1320, 640]] }, label: 'Black pond', label_position: [1460, 660] },
      { kind: 'wall', geometry: { type: 'polyline', points: [[0, 250], [700, 260], [1400, 240], [2000, 260]] }, width_m: 1, label: 'Sheep fence (start line)', label_position: [250, 200] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[2000, 150], [1200, 120], [600, 130], [0, 100]] }, width_m: 3, label: 'Settlement track', label_position: [1600, 100] },
      { kind: 'building', geometry: { type: 'polygon', points: [[150, 170], [190, 170], [190, 200], [150, 200]] }, label: 'Shepherd\'s shanty', label_position: [60, 150] },
    ],
    elevation: {
      relief: {
        base: 70,
        interval: 10,
        forms: [
          { ridge: crest, h: 120, r: 260 },
          { hill: [470, 1240], h: 40, r: 130 },
          { hill: [1070, 1260], h: 45, r: 130 },
          { hill: [1680, 1280], h: 50, r: 140 },
          { slope: [0, -0.01] },
        ],
        spots: [
          { at: [470, 1240], label: 'West Tor', peak: 150 },
          { at: [1070, 1260], label: 'Middle Tor', peak: 150 },
          { at: [1680, 1280], label: 'East Tor', peak: 150 },
          { at: [180, 190], label: 'Shanty' },
        ],
      },
    },
    features: [
      { kind: 'gate', position: [500, 255], label: 'Fence gate' },
      { kind: 'op', position: [650, 220], label: 'Company aid post' },
    ],
    units: [
      { id: 'plt', affiliation: 'friendly', echelon: 'platoon', role: 'infantry', position: [520, 870], status: 'present', facing_deg: 0, label: '5 Platoon', note: 'Lead section in the minefield' },
      { id: 'coy', affiliation: 'friendly', echelon: 'company', role: 'infantry', position: [600, 480], status: 'present', facing_deg: 0, label: 'B Company (-) and FOO' },
      { id: 'wtor', affiliation: 'hostile', echelon: 'platoon', role: 'infantry', position: [470, 1210], status: 'present', facing_deg: 180, label: 'Enemy platoon (West Tor)' },
      { id: 'hmg', affiliation: 'hostile', echelon: 'team', role: 'machine_gun', position: [1000, 1200], status: 'present', facing_deg: 230, label: 'Heavy machine gun (Middle Tor)' },
      { id: 'mtor', affiliation: 'hostile', echelon: 'platoon', role: 'infantry', position: [1080, 1270], status: 'suspected', facing_deg: 200, label: 'Enemy platoon (Middle Tor)' },
      { id: 'etor', affiliation: 'hostile', echelon: 'company', role: 'hq', position: [1700, 1300], status: 'template', facing_deg: 200, label: 'Enemy company HQ (East Tor)' },
    ],
    control_measures: [
      { kind: 'objective', geometry: { type: 'polygon', points: [[340, 1140], [620, 1120], [640, 1300], [360, 1320]] }, label: 'OBJ WEST TOR' },
      { kind: 'objective', geometry: { type: 'polygon', points: [[940, 1170], [1190, 1180], [1190, 1320], [960, 1340]] }, label: 'OBJ MIDDLE TOR' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[0, 255], [2000, 255]] }, label: 'Start line (Sheep fence)' },
      { kind: 'obstacle_mines', geometry: { type: 'polygon', points: [[420, 900], [640, 900], [640, 1020], [420, 1020]] }, label: 'Minefield (found 2320)' },
      { kind: 'axis_of_advance', geometry: { type: 'polyline', points: [[500, 255], [520, 700], [480, 1100]] }, label: 'Axis PEAT' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[800, 255], [800, 1600]] }, label: 'Platoon right boundary' },
    ],
    annotations: [
      { position: [650, 1050], text: 'HMG fire along the slope', size: 'small' },
      { position: [1200, 1560], text: 'Wether Ridge', size: 'normal' },
      { position: [1500, 200], text: 'H-hour 2200', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: West Tor holds 24 enemy in eight sangars with two machine guns; most are cold and shaken and will fight from the sangars but not counter-attack. The heavy machine gun on Middle Tor fires on a fixed line along the southern slope and cannot depress onto the Stone run or the north-west gully of West Tor. The minefield is a strip of anti-personnel mines about 120 m wide across the southern approach; the platoon\'s own track back out of it is safe. At 2345 enemy 81 mm mortars fire on the Peat stream line for ten minutes. The enemy on Middle Tor reinforces West Tor with a section at about 0030 if West Tor is not attacked by then. Artillery and naval gunfire can be on West Tor within 6 minutes of a call; at under 200 m it is danger close and the guns\' accuracy in the wind is poor.\n\nThe dilemma: a wounded man in a minefield, a platoon pinned on open peat, a heavy machine gun enfilading the obvious approach, a timetable that matters to the whole battalion, and a bad choice between pushing through mines and a slow detour round the flank.\n\nSound approaches: (1) fix West Tor and blind the heavy machine gun — gun groups and 84 mm from the boulder outcrop, artillery or naval gunfire on Middle Tor, illumination controlled — while two sections go left out of the minefield on their own tracks and up the north-west side by the Stone run edge, clearing sangars with grenades and 66 mm; (2) withdraw the lead section on its tracks, regroup below the Peat stream, and put in a deliberate flanking attack before 0030 with fire from the guns; either way the casualty is extracted along the cleared track with a named stretcher party, and company is told at once.\n\nCommon errors: pressing straight on through the minefield (more mine casualties); frontal assault up the southern slope into the heavy machine-gun fire; firing white light flares that expose the platoon; waiting for the mortars at 0015 and losing the 0030 window; forgetting the casualty or company.\n\nTiming: a flanking move takes 45–60 minutes; started by 2340 it reaches West Tor before the reinforcement.',
};
