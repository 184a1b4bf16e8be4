export default {
  id: 'treeline-casevac',
  title: 'The Wounded at Point 8',
  echelon: 'Two-man team',
  setting: 'South-eastern front, present day, February',
  time_limit_seconds: 180,
  situation:
    'You are the senior of two soldiers holding Point 7, a covered dugout in the forward treeline. The next position along the treeline, Point 8, is 150 m north-east. At 1422 an enemy first-person-view drone flew into the entrance of Point 8 and exploded. On the radio, Private Ostrenko at Point 8 says his partner is dead and that he has a shrapnel wound high in his left thigh; he has put on a tourniquet himself and stopped the bleeding, but he is cold and talking slowly. It is 1430. Company says no vehicle can come forward before dark: the evacuation vehicle will be at Evac point BIRCH, the ruined farm 1.2 km behind you, from 1800. Sunset is at 1650; it is dark enough to move unseen by eye at about 1720, but enemy drones have thermal cameras.',
  mission:
    'Your team holds Point 7 and gets the casualty at Point 8 to medical care as soon as it can be done without losing more soldiers.',
  friendly_forces:
    'You and Private Halyk: rifles, 10 magazines, 4 grenades, a 12-gauge shotgun for drones with 20 rounds, a hand-held drone detector that gives about 20 seconds\' warning, a radio, two individual first-aid kits with haemostatic gauze, one spare tourniquet, a foil blanket and a lightweight roll-up stretcher. Point 7 has a stove and sleeping bags. Company headquarters and the medic are at Evac point BIRCH; the company has no other soldiers free to come forward before dark. The company\'s own drone team can put an observation drone up over the treeline in about 15 minutes if asked.',
  enemy_forces:
    'The enemy trenches are 700–900 m east across open fields. Enemy reconnaissance drones have been over the treeline almost continuously in daylight, with first-person-view attack drones following a sighting within a few minutes. Enemy small groups have attacked along the treelines at dusk twice this week. A sniper has been active from the East treeline.',
  terrain_weather:
    'The forward treeline is a belt of leafless poplar and acacia 20–30 m deep with thick dead undergrowth; it hides movement from the ground but only partly from the air. Between the treeline and Evac point BIRCH lie open fields of frozen stubble under 10 cm of snow, cut by the Dry gully, 2–3 m deep with willow scrub, which runs from near Point 7 to within 200 m of the farm. A communication trench joins Point 7 to Point 8 for the first 60 m only. Overcast, −6 °C, wind north-east 20 km/h, light snow showers. The snow shows every track.',
  requirement:
    'In 3 minutes, tell Halyk what you are going to do and say what you will report to company.',
  map: {
    extent_m: { width: 1600, height: 1400 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 47, northing_start: 12 },
    description: 'Forward treeline with Points 7 and 8, the Dry gully and Evac point BIRCH, winter',
    terrain: [
      { kind: 'woods', geometry: { type: 'polygon', points: [[1000, 0], [1040, 0], [1080, 400], [1120, 800], [1160, 1400], [1120, 1400], [1080, 800], [1040, 400]] }, label: 'Forward treeline', label_position: [1180, 200] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[1550, 0], [1600, 0], [1600, 1400], [1560, 1400]] }, label: 'East treeline (enemy)', label_position: [1440, 1350] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[350, 900], [1000, 940], [1000, 970], [350, 935]] }, label: 'Cross treeline', label_position: [500, 990] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[0, 0], [1000, 0], [1080, 800], [1120, 1400], [0, 1400]] }, label: 'Stubble fields (snow)', label_position: [300, 600] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1160, 0], [1550, 0], [1560, 1400], [1200, 1400]] }, label: 'No man\'s land', label_position: [1300, 700] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[1040, 560], [900, 500], [700, 430], [500, 380], [350, 260], [250, 150]] }, width_m: 8, label: 'Dry gully', label_position: [650, 480] },
      { kind: 'rubble', geometry: { type: 'polygon', points: [[100, 50], [260, 50], [260, 170], [100, 170]] }, label: 'Evac point BIRCH (ruined farm)', label_position: [40, 220] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[0, 300], [260, 110], [600, 60], [1040, 80]] }, width_m: 4, label: 'Farm track', label_position: [600, 100] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1080, 555], [1090, 620]] }, width_m: 1, label: 'Communication trench', label_position: [1130, 590] },
      { kind: 'rubble', geometry: { type: 'polygon', points: [[1082, 700], [1108, 700], [1108, 728], [1082, 728]] } },
      { kind: 'building', geometry: { type: 'polygon', points: [[170, 80], [220, 80], [220, 130], [170, 130]] } },
    ],
    elevation: {
      relief: {
        base: 180,
        interval: 5,
        forms: [
          { slope: [-0.012, 0.003] },
          { valley: [[1040, 560], [900, 500], [700, 430], [500, 380], [350, 260], [250, 150]], d: 3, r: 40 },
          { hill: [700, 1200], h: 8, r: 350 },
        ],
        spots: [
          { at: [700, 1200], label: 'Mound', peak: 200 },
          { at: [1090, 700], label: 'Point 8' },
          { at: [180, 100], label: 'BIRCH' },
        ],
      },
    },
    features: [
      { kind: 'op', position: [1080, 550], label: 'Point 7' },
      { kind: 'op', position: [1100, 715], label: 'Point 8' },
      { kind: 'well', position: [230, 150], label: 'Farm well' },
    ],
    units: [
      { id: 'you', affiliation: 'friendly', echelon: 'team', role: 'infantry', position: [1080, 550], status: 'present', facing_deg: 90, label: 'Point 7 (you and Halyk)' },
      { id: 'p8', affiliation: 'friendly', echelon: 'team', role: 'infantry', position: [1100, 715], status: 'present', facing_deg: 90, label: 'Point 8 (Ostrenko, wounded)', note: 'One dead; tourniquet on at 1422' },
      { id: 'coy', affiliation: 'friendly', echelon: 'company', role: 'hq', position: [180, 110], status: 'present', label: 'Company HQ and medic (BIRCH)' },
      { id: 'en', affiliation: 'hostile', echelon: 'platoon', role: 'infantry', position: [1560, 800], status: 'template', facing_deg: 270, label: 'Enemy trenches (East treeline)' },
      { id: 'sniper', affiliation: 'hostile', echelon: 'team', role: 'sniper', position: [1570, 500], status: 'suspected', facing_deg: 270, label: 'Sniper' },
    ],
    control_measures: [
      { kind: 'checkpoint', geometry: { type: 'point', points: [[180, 110]] }, label: 'Evac point BIRCH' },
      { kind: 'route', geometry: { type: 'polyline', points: [[1080, 550], [1040, 560], [900, 500], [700, 430], [500, 380], [350, 260], [250, 150]] }, label: 'Gully route' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[1100, 0], [1140, 700], [1180, 1400]] }, label: 'Forward edge' },
    ],
    annotations: [
      { position: [1150, 650], text: 'FPV strike 1422', size: 'small' },
      { position: [450, 760], text: 'Open, snow, tracks show', size: 'small' },
      { position: [40, 1350], text: 'Sunset 1650, vehicle at BIRCH from 1800', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: an enemy reconnaissance drone watches the treeline from 1430; it leaves for a battery change at 1512 and its relief arrives at 1528 — a 15-minute gap the player cannot know but can find by listening and by the detector going quiet. The enemy noticed the strike and expects someone to come to Point 8: a second attack drone is held ready to hit movement there. Ostrenko\'s wound is a deep thigh wound; the tourniquet holds, but he is going into shock and becoming hypothermic, the bigger threat. Left alone at −6 °C with the wind, he is unconscious by about 1600; a tourniquet on since 1422 is acceptable for about two hours and becomes a serious risk to the limb after that, not to his life. At 1730 an enemy group of four moves along the Forward treeline toward Point 8, expecting it empty.\n\nThe dilemma: going now risks a second casualty to a watching drone; waiting risks losing Ostrenko to shock and cold, and leaves Point 8 open to the dusk attack; both soldiers leaving empties Point 7.\n\nSound approaches: (1) one soldier moves under the canopy and in the trench to Point 8 (not across the open), checks the tourniquet, packs the wound, gets him into the foil blanket and dry kit, and stays with him, while the other holds Point 7 with the shotgun and detector; both casualty and carer move at dark along the gully to BIRCH; (2) bring Ostrenko back to Point 7\'s stove on the roll-up stretcher during a quiet period, then evacuate together after dark. Asking company for its own drone to watch the sky, and for the medic to meet them at the head of the gully, is a strength. A clear report (situation, casualty state and tourniquet time, intent, what is needed) is essential.\n\nCommon errors: both leaving Point 7; running across the open field in daylight (drone strike); waiting passively until 1800; loosening the tourniquet without a medic.\n\nTiming: the earliest safe movement to Point 8 is under the canopy now; evacuation after 1720.',
};
