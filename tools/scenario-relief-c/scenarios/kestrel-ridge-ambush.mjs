const road = [[0, 300], [300, 360], [560, 470], [720, 640], [700, 820], [820, 900], [1000, 860], [1200, 900], [1380, 1000], [1560, 1100], [1760, 1280], [2000, 1420]];
const beck = [[1700, 1600], [1600, 1350], [1470, 1120], [1420, 960], [1380, 700], [1300, 400], [1250, 0]];

export default {
  id: 'kestrel-ridge-ambush',
  title: 'The Convoy at Kestrel Ridge',
  echelon: 'Rifle platoon',
  setting: 'Grimwald Forest Training Area (fictional), early spring',
  time_limit_seconds: 480,
  situation:
    'For two nights the enemy has run supply convoys along the Forest Road to the battalion holding Holt, 3 km north-east of this map. Your platoon infiltrated through the forest overnight and is at the objective rally point (ORP) on the west spur of Kestrel Ridge. It is 0410. First light is at 0550, sunrise 0630. Company\'s intelligence is that the next convoy leaves the enemy\'s supply point to the south-west at about 0630 and should pass Kestrel Ridge between 0700 and 0800. Brigade wants it destroyed before it reaches Holt. You have two sites from the map study: the hairpin bend below Kestrel Crags (EA HAIRPIN) and the road where it crosses Kestrel Beck on the Beck Bridge (EA BECK).',
  mission:
    'Your platoon ambushes the enemy convoy on the Forest Road between the hairpin and Beck Bridge no later than 0830 in order to deny resupply to the enemy at Holt, then withdraws to RV HOLLY by 1000.',
  friendly_forces:
    'Three rifle squads of nine (two light machine guns and two grenade launchers each), a weapons squad with two general-purpose machine guns (1,200 rounds each) and two medium anti-armour missile teams (two missiles each), and a platoon medic: 36 all told. Each squad carries four light anti-armour weapons and six directional fragmentation mines with firing cable. No indirect fire: the battalion\'s mortars are out of range. Radio to company is good from the ridge crest, poor in the beck ravine. The platoon has been awake since 0300 yesterday.',
  enemy_forces:
    'Previous convoys were three to five trucks with an escort: a wheeled armoured car with a heavy machine gun and a pick-up with six to eight infantry. The enemy at Holt is a mechanised infantry company; a platoon of it in infantry fighting vehicles is reported at Holt crossroads as a quick-reaction force, about 20 minutes from Beck Bridge by road. A forestry worker said yesterday that soldiers have been staying at the Forester\'s Lodge; this is not confirmed.',
  terrain_weather:
    'Dense spruce plantation covers most of the ground: visibility under the trees 30–50 m, less in the young plantation. The Forest Road is gravel, 6 m wide, climbing through a 3 m cutting at the hairpin; on the outside of the hairpin the ground falls steeply. Beck Bridge is a single-lane concrete bridge over a ravine 8 m deep with a fast, cold beck. The clear-fell north of the road is open, stumps and brash, 400 m across. Kestrel Crags are bare rock above the hairpin. Overcast, light rain, 3 °C, wind south-west 15 km/h; ground soft off the road. Sound carries poorly in the rain.',
  requirement:
    'In 8 minutes, give your ambush orders to your squad leaders and explain your reasoning.',
  map: {
    extent_m: { width: 2000, height: 1600 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 44, northing_start: 81 },
    description: 'Forest Road below Kestrel Ridge, Grimwald Forest: two ambush sites between the hairpin and Beck Bridge',
    terrain: [
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 380], [480, 520], [640, 700], [640, 900], [820, 960], [980, 930], [1150, 960], [1250, 1250], [1100, 1600], [0, 1600]] }, label: 'Kestrel plantation', label_position: [300, 1100] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 0], [1200, 0], [1330, 400], [1380, 820], [1200, 830], [1000, 790], [820, 820], [790, 640], [620, 420], [300, 290], [0, 250]] }, label: 'South plantation', label_position: [500, 150] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[1450, 0], [2000, 0], [2000, 1320], [1800, 1200], [1560, 1020], [1480, 700]] }, label: 'Beck wood', label_position: [1750, 500] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1180, 980], [1380, 1060], [1560, 1160], [1780, 1320], [1700, 1600], [1150, 1600], [1300, 1300]] }, label: 'Clear-fell', label_position: [1450, 1400] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[560, 820], [640, 860], [620, 980], [520, 960]] }, label: 'Kestrel Crags', label_position: [420, 1000] },
      { kind: 'road', geometry: { type: 'polyline', points: road }, width_m: 6, label: 'Forest Road', label_position: [200, 290] },
      { kind: 'stream', geometry: { type: 'polyline', points: beck }, width_m: 4, label: 'Kestrel Beck', label_position: [1220, 300] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[700, 820], [500, 1000], [300, 1200], [100, 1600]] }, width_m: 3, label: 'Spur ride', label_position: [230, 1400] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1000, 860], [1050, 600], [1100, 300], [1000, 0]] }, width_m: 3, label: 'Lodge track', label_position: [1130, 120] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1060, 560], [1110, 560], [1110, 600], [1060, 600]] }, label: 'Forester\'s Lodge', label_position: [1130, 620] },
      { kind: 'water', geometry: { type: 'polygon', points: [[250, 600], [340, 590], [370, 660], [280, 690]] }, label: 'Kestrel Tarn', label_position: [180, 720] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[1500, 1180], [1580, 1230], [1560, 1320], [1480, 1280]] } },
    ],
    elevation: {
      relief: {
        base: 300,
        interval: 10,
        forms: [
          { slope: [0.035, 0.01] },
          { ridge: [[0, 1300], [400, 1150], [620, 930], [900, 1200], [1200, 1500]], h: 70, r: 220 },
          { hill: [560, 930], h: 25, r: 110 },
          { valley: beck, d: 45, r: 90 },
          { hill: [1800, 700], h: 35, r: 350 },
        ],
        spots: [
          { at: [560, 930], label: 'Kestrel Crags', peak: 150 },
          { at: [980, 1250], label: 'Kestrel Ridge', peak: 250 },
          { at: [1800, 700], label: 'Beck Hill', peak: 250 },
          { at: [1440, 1030], label: 'Beck Bridge' },
        ],
      },
    },
    features: [
      { kind: 'bridge', position: [1445, 1030], rotation_deg: 60, label: 'Beck Bridge' },
      { kind: 'culvert', position: [820, 900], label: 'Hairpin culvert' },
      { kind: 'gate', position: [1000, 860], label: 'Lodge track gate' },
    ],
    units: [
      { id: 'plt', affiliation: 'friendly', echelon: 'platoon', role: 'infantry', position: [300, 1130], status: 'present', facing_deg: 120, label: '2nd Platoon (ORP)' },
      { id: 'lodge', affiliation: 'hostile', echelon: 'squad', role: 'infantry', position: [1085, 580], status: 'suspected', facing_deg: 0, label: 'Possible post (Forester\'s Lodge)' },
      { id: 'qrf', affiliation: 'hostile', echelon: 'platoon', role: 'mech_infantry', position: [1960, 1560], status: 'template', facing_deg: 225, label: 'QRF platoon (from Holt crossroads)', note: 'About 20 minutes from Beck Bridge' },
      { id: 'convoy', affiliation: 'hostile', echelon: 'platoon', role: 'logistics', position: [60, 310], status: 'template', facing_deg: 75, label: 'Expected convoy (0700–0800)' },
    ],
    control_measures: [
      { kind: 'checkpoint', geometry: { type: 'point', points: [[300, 1120]] }, label: 'ORP' },
      { kind: 'engagement_area', geometry: { type: 'polygon', points: [[640, 650], [760, 650], [860, 870], [840, 960], [680, 900], [620, 760]] }, label: 'EA HAIRPIN' },
      { kind: 'engagement_area', geometry: { type: 'polygon', points: [[1300, 900], [1500, 960], [1600, 1120], [1500, 1170], [1360, 1080]] }, label: 'EA BECK' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[120, 1560]] }, label: 'RV HOLLY' },
      { kind: 'route', geometry: { type: 'polyline', points: [[300, 1120], [200, 1350], [120, 1560]] }, label: 'Withdrawal route' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[1700, 0], [1650, 800], [1900, 1600]] }, label: 'PL FOX (limit of exploitation)' },
    ],
    annotations: [
      { position: [760, 560], text: '3 m cutting', size: 'small' },
      { position: [1560, 960], text: 'Ravine 8 m deep', size: 'small' },
      { position: [1600, 1560], text: 'To Holt 3 km', size: 'normal' },
      { position: [30, 200], text: 'From enemy supply point', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the convoy is four trucks (two fuel bowsers, two ammunition) led by a wheeled armoured car with a heavy machine gun and followed by a pick-up with seven infantry and a light machine gun, 50–80 m between vehicles. It passes the hairpin at 0725 and Beck Bridge at 0729. At 0650 a six-man dismounted patrol walks the road from the south-west to check for mines, looking into the cutting and along both verges to about 30 m; it returns to meet the convoy at the hairpin. The Forester\'s Lodge holds a four-man observation post with a radio and a light machine gun; it can hear fire at either site and will report within two minutes. The QRF leaves Holt crossroads 8 minutes after the report and reaches Beck Bridge 20 minutes later — so the platoon has about 28 minutes from first shot.\n\nThe dilemma: EA HAIRPIN makes the convoy slow to walking pace and gives elevated fire from the Crags, but it is the obvious place and the patrol checks it; EA BECK is a natural stop (drop the bridge with a missile on the lead vehicle and the rest are trapped) but is nearer the QRF, has poor radio, and the clear-fell exposes the withdrawal.\n\nSound approaches: (1) EA HAIRPIN with the assault line set back 40+ m in the plantation, claymores on the inner verge only after the patrol passes, missiles on the armoured car, guns on the Crags, security to the north-east and toward the Lodge; (2) EA BECK with the killing group on the west bank, a missile on the armoured car on the bridge, a security group with the second missile blocking toward Holt and a quick break by the Spur ride; (3) either site with a hasty decision to let the patrol pass. Good orders set security first, a clear initiation (missile on the lead vehicle), signals for lift and shift, a search limit and a withdrawal time.\n\nCommon errors: occupying the cutting itself (found by the patrol); no security toward the Lodge or Holt; searching too long (QRF arrives); withdrawing over the clear-fell in daylight.\n\nTiming: the platoon needs about 60 minutes from the ORP to occupy either site; orders later than 0520 leave it half-set when the patrol arrives.',
};
