const rect = (x, y, w, h) => [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
const valleyRoad = [[0, 250], [300, 330], [600, 480], [800, 560], [1000, 600], [1200, 680], [1500, 820], [1800, 900], [2000, 960]];

export default {
  id: 'rastovac-convoy',
  title: 'The Crowd at Rastovac',
  echelon: 'Infantry section',
  setting: 'UN peacekeeping, central Bosnia, January 1994',
  time_limit_seconds: 300,
  situation:
    'Your section is escorting a UNHCR aid convoy of six lorries (flour, cooking oil and blankets for the hospital in Vranje, 14 km east) along the valley road. At 1410 the convoy found the road through the village of Rastovac blocked by a farm trailer across the road at the Rastovac checkpoint, manned by six armed local militiamen, and by a crowd of about 60 villagers, mostly women, old men and children. The crowd has surrounded the first two lorries. A woman who speaks some English says there are 40 refugees in the school with no food and that the convoy will not pass until they are fed. The militia commander, who smells of plum brandy, demands 200 litres of diesel. Two militiamen on the Church hill above the village have a recoilless anti-tank gun pointed at the road. It is 1425. It will be dark at 1630, and the road beyond Rastovac crosses the confrontation line at Kobila pass, which no convoy is allowed to cross after dark.',
  mission:
    'Your section escorts the UNHCR convoy from Rastovac to Vranje before dark in order to deliver the aid to the Vranje hospital.',
  friendly_forces:
    'Your section: eight soldiers in one tracked armoured infantry vehicle (30 mm cannon, chain gun) and one Land Rover, with an interpreter (local civilian, Mirna) riding with you. Rules of engagement: force only in self-defence or to defend UN personnel and property against a clear threat; you may not use force to move a crowd. The UNHCR convoy leader, Mr Haldane, an experienced aid worker, decides what aid goes where; the lorries belong to UNHCR and their drivers are local civilians. Your platoon commander is 20 km away at the company base; radio works from the valley road but not in the village. A UN military observer team passed the Rastovac checkpoint this morning and reported, yesterday, possible mines on the Forest track.',
  enemy_forces:
    'There is no enemy, but there are armed parties. The local militia at the checkpoint has never fired on UN troops here; it has stolen fuel from two convoys this winter. The men on the Church hill belong to the same militia. The village is tense: it was shelled in November and a boy was killed.',
  terrain_weather:
    'Rastovac is a village of 80 houses along the valley road in a steep valley, 1.5 km long, with the Rastovac stream beside the road and wooded mountainsides rising steeply on both sides, 250 m to the north. The only other route east is the Forest track, which leaves the road 800 m west of the village, climbs through the woods north of the village and rejoins the road 1 km beyond it: unsurfaced, snow-covered, passable to the lorries only with chains, and not checked for mines. Snow lying 20 cm, more forecast from 1600; −4 °C; daylight ends 1630.',
  requirement:
    'In 5 minutes, tell your section, the convoy leader and your platoon commander what you are going to do, and explain your reasoning.',
  map: {
    extent_m: { width: 2000, height: 1600 },
    grid_interval_m: 250,
    grid_labels: { easting_start: 33, northing_start: 54 },
    description: 'Rastovac village and checkpoint on the valley road, central Bosnia, winter',
    terrain: [
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 600], [700, 800], [1000, 1000], [1500, 1000], [2000, 1050], [2000, 1600], [0, 1600]] }, label: 'Northern woods', label_position: [600, 1400] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 0], [2000, 0], [2000, 700], [1500, 560], [1000, 400], [500, 200], [0, 100]] }, label: 'Southern woods', label_position: [1500, 250] },
      { kind: 'urban', geometry: { type: 'polygon', points: [[850, 450], [1400, 560], [1500, 900], [1200, 860], [900, 750], [780, 600]] }, label: 'Rastovac', label_position: [1150, 500] },
      { kind: 'road', geometry: { type: 'polyline', points: valleyRoad }, width_m: 6, label: 'Valley road', label_position: [250, 260] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[0, 200], [400, 300], [700, 450], [1000, 560], [1300, 660], [1600, 800], [2000, 900]] }, width_m: 4, label: 'Rastovac stream', label_position: [1700, 760] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[400, 380], [500, 800], [800, 1050], [1200, 1100], [1600, 1050], [1900, 930]] }, width_m: 4, label: 'Forest track', label_position: [1000, 1130] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(1080, 700, 60, 40) }, label: 'School', label_position: [1000, 770] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(980, 620, 30, 25) }, label: 'Checkpoint hut', label_position: [880, 660] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1200, 860], [1500, 900], [1450, 1000], [1150, 980]] }, label: 'Orchards and gardens', label_position: [1300, 940] },
      { kind: 'rubble', geometry: { type: 'polygon', points: rect(1250, 620, 50, 40) }, label: 'Shelled house', label_position: [1300, 600] },
    ],
    elevation: {
      relief: {
        base: 560,
        interval: 20,
        forms: [
          { valley: valleyRoad, d: 250, r: 420 },
          { slope: [0.03, 0] },
          { hill: [1150, 1000], h: 40, r: 150 },
        ],
        spots: [
          { at: [1150, 1000], label: 'Church hill', peak: 120 },
          { at: [1000, 600], label: 'Rastovac checkpoint' },
          { at: [1000, 1500], label: 'Kosa ridge', peak: 200 },
          { at: [300, 50], label: 'Brdo ridge', peak: 200 },
        ],
      },
    },
    features: [
      { kind: 'gate', position: [1000, 600], rotation_deg: 80, label: 'Rastovac checkpoint' },
      { kind: 'church', position: [1160, 1000], label: 'Church' },
      { kind: 'bridge', position: [1360, 715], rotation_deg: 20, label: 'Village bridge' },
      { kind: 'crossroads', position: [400, 380], label: 'Forest track junction' },
    ],
    units: [
      { id: 'sect', affiliation: 'friendly', echelon: 'section', role: 'mech_infantry', position: [850, 545], status: 'present', facing_deg: 75, label: 'Your section (armoured vehicle and Land Rover)' },
      { id: 'convoy', affiliation: 'neutral', echelon: 'platoon', role: 'logistics', position: [700, 480], status: 'present', facing_deg: 75, label: 'UNHCR convoy (6 lorries)' },
      { id: 'crowd', affiliation: 'neutral', echelon: 'company', role: 'civilian', position: [950, 600], status: 'present', label: 'Crowd (about 60 villagers)' },
      { id: 'militia', affiliation: 'unknown', echelon: 'squad', role: 'infantry', position: [1010, 620], status: 'present', facing_deg: 250, label: 'Militia at the checkpoint (6)' },
      { id: 'rcl', affiliation: 'unknown', echelon: 'team', role: 'anti_tank', position: [1140, 990], status: 'present', facing_deg: 200, label: 'Recoilless gun (Church hill)' },
      { id: 'refugees', affiliation: 'neutral', echelon: 'platoon', role: 'civilian', position: [1110, 720], status: 'suspected', label: 'Refugees in the school (reported 40)' },
    ],
    control_measures: [
      { kind: 'route', geometry: { type: 'polyline', points: valleyRoad }, label: 'Route SALT' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[1000, 600]] }, label: 'Rastovac checkpoint' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[1990, 955]] }, label: 'Toward Kobila pass and Vranje' },
      { kind: 'obstacle_mines', geometry: { type: 'polyline', points: [[500, 800], [800, 1050], [1200, 1100]] }, label: 'Possible mines (UNMO report)' },
    ],
    annotations: [
      { position: [1450, 1200], text: 'No crossing of Kobila pass after dark', size: 'small' },
      { position: [40, 1560], text: 'Snow 20 cm, more from 1600', size: 'small' },
      { position: [870, 420], text: 'Trailer across the road', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the refugees are real — 38 people from a burnt village up the valley, in the school for a week with little food. The woman speaking for the crowd is the schoolteacher; the crowd will part for a promise it believes, not for threats. The militia commander wants fuel for his own use; he will not order his men to fire on UN troops, but if the armoured vehicle pushes into the crowd or points its cannon at the checkpoint, some of his drunk men may fire, and the men on Church hill will fire the recoilless gun at the vehicle. The Forest track has three anti-tank mines at its eastern end laid last week. If nothing is agreed by 1520 the convoy cannot reach Vranje before dark. Mr Haldane carries 20 sacks of flour and oil for contingencies and can agree to leave a share for the school; he refuses to give fuel to the militia.\n\nThe dilemma: the mission is the hospital, but the people in front of you are hungry and armed men are watching; force is illegal and dangerous, bribery sets a precedent, the detour may be mined, and the clock runs to dark.\n\nSound approaches: (1) keep the section calm and out of the crowd, gun trained away, soldiers dismounted but not aggressive; talk through the interpreter with the teacher and the militia commander together; bring Mr Haldane forward to agree a delivery to the school (his decision, not yours), checked by your soldiers, in exchange for passage; report to platoon and ask for a UN military observer or liaison officer; (2) if no agreement by about 1520, turn the convoy back to a safe night halt rather than cross Kobila after dark, and report. Handing over diesel is a poor precedent and should be refused.\n\nCommon errors: forcing a way through (civilian casualties, fire from Church hill); taking the Forest track (a lorry mined); giving fuel; leaving the convoy unguarded while negotiating; pressing on past dark.\n\nTiming: an agreement by 1500 still delivers the aid before dark; arguing past 1520 means a night halt.',
};
