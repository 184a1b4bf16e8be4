const river = [[0, 760], [250, 740], [500, 725], [700, 712], [900, 700], [1100, 680], [1300, 640], [1600, 610]];

export default {
  id: 'harrow-weir',
  title: 'Three Crossings on the Harrow',
  echelon: 'Reconnaissance team (4)',
  setting: 'Coldharbour Training Area (fictional), spring night',
  time_limit_seconds: 300,
  situation:
    'Your battalion will cross the River Harrow tomorrow night. Brigade has three candidate sites and no current information on any of them: Site A, the weir below Harrow Mill (foot crossing); Site B, the demolished road bridge; Site C, the gravel ford 800 m downstream (possible vehicle crossing). Your four-man team was inserted on foot at 2330 and reached the lying-up point (LUP) in Coldharbour Wood at 0120. At 0145, moving to the wood edge, you saw two enemy soldiers with rifles standing at the north end of the weir footbridge, smoking; they are still there. It is now 0150. A dog has been barking on and off at Harrow Mill. You heard, but did not see, a diesel engine idling somewhere north of the gravel ford for about ten minutes after midnight.',
  mission:
    'Your team reconnoitres Sites A, B and C to report each site\'s banks, depth, current, exits and enemy by 0400 in order to allow the battalion commander to choose the crossing site. You must be back at the ERV by 0415 for extraction; you are not to be compromised.',
  friendly_forces:
    'Your team: you (team leader, rifle), a second-in-command with the radio (rifle), a rifleman with the team\'s light machine gun, and a rifleman with a rifle and grenade launcher. One thermal sight, two night-vision monoculars, one hand-held laser range-finder, a 10 m probe line and two dry bags. No swimmer kit; water temperature is 8 °C. The battalion\'s mortars can fire smoke and high explosive in support of your extraction only, on the codeword RAVEN, 4 minutes to first round. The ERV is at the south-west corner of Coldharbour Wood; the extraction vehicle waits there from 0400 to 0430.',
  enemy_forces:
    'An enemy motor rifle platoon is believed to hold Harrow St Mary with sentries on the crossings. Their night drills are good; they use dogs at some posts. Observation from the church tower is likely. The engine heard after midnight may have been a vehicle patrol or an engineer vehicle on the ford track. No contact has been reported at Site B or Site C.',
  terrain_weather:
    'The Harrow is 40–50 m wide, flowing east at about 1.2 m/s, 1.5–2 m deep except over the gravel bar at Site C (reported 0.8 m in summer; the river is higher now). The south bank is firm and wooded down to Coldharbour Wood; the north bank is open water meadow, wet underfoot, with a 1 m bank. The road bridge\'s centre span is down; two piers stand. Sky overcast and breaking; waning moon rises at 0310 and will light the water meadows from then on. Wind light from the west, carrying sound east. 4 °C, ground mist forming on the river.',
  requirement:
    'In 5 minutes, give your team its orders for the rest of the night and explain your reasoning.',
  map: {
    extent_m: { width: 1600, height: 1400 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 52, northing_start: 17 },
    description: 'River Harrow crossing sites below Harrow St Mary, Coldharbour Training Area',
    terrain: [
      { kind: 'woods', geometry: { type: 'polygon', points: [[0, 150], [650, 120], [760, 350], [700, 560], [520, 660], [300, 680], [0, 640]] }, label: 'Coldharbour Wood', label_position: [250, 420] },
      { kind: 'river', geometry: { type: 'polyline', points: river }, width_m: 45, label: 'River Harrow', label_position: [260, 700] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[950, 730], [1300, 680], [1600, 650], [1600, 860], [1250, 880], [1000, 850]] }, label: 'Water meadows', label_position: [1320, 790] },
      { kind: 'urban', geometry: { type: 'polygon', points: [[700, 880], [1000, 860], [1080, 1000], [1020, 1160], [760, 1180], [660, 1040]] }, label: 'Harrow St Mary', label_position: [840, 1200] },
      { kind: 'building', geometry: { type: 'polygon', points: [[480, 780], [560, 780], [560, 830], [480, 830]] }, label: 'Harrow Mill', label_position: [420, 850] },
      { kind: 'road', geometry: { type: 'polyline', points: [[760, 0], [800, 300], [850, 600], [870, 705], [880, 880], [900, 1100], [950, 1400]] }, width_m: 6, label: 'Bridge road', label_position: [830, 250] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1260, 640], [1280, 800], [1180, 1000], [1060, 1080]] }, width_m: 4, label: 'Ford track', label_position: [1300, 950] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1240, 640], [1150, 450], [1000, 250], [800, 200]] }, width_m: 3 },
      { kind: 'orchard', geometry: { type: 'polygon', points: [[1100, 900], [1250, 900], [1260, 1020], [1120, 1030]] }, label: 'Ford orchard', label_position: [1200, 1060] },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[560, 830], [620, 1000], [660, 1040]] }, width_m: 3 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[1000, 600], [1100, 400], [1200, 200], [1300, 0]] }, width_m: 3 },
      { kind: 'crops', geometry: { type: 'polygon', points: [[780, 0], [1600, 0], [1600, 560], [1300, 600], [1000, 620], [880, 600], [820, 300]] }, label: 'Winter wheat', label_position: [1300, 300] },
      { kind: 'water', geometry: { type: 'polygon', points: [[380, 772], [478, 772], [478, 795], [380, 797]] }, label: 'Mill race', label_position: [330, 820] },
    ],
    elevation: {
      relief: {
        base: 40,
        interval: 5,
        forms: [
          { valley: river, d: 6, r: 260 },
          { ridge: [[0, 200], [700, 150], [1600, 80]], h: 22, r: 260 },
          { hill: [300, 250], h: 12, r: 220 },
          { ridge: [[0, 1350], [800, 1300], [1600, 1250]], h: 22, r: 280 },
          { hill: [880, 1000], h: 6, r: 180 },
        ],
        spots: [
          { at: [300, 250], label: 'Coldharbour Hill', peak: 250 },
          { at: [900, 990], label: 'Church', peak: 80 },
          { at: [1250, 1300], label: 'North Down', peak: 200 },
        ],
      },
    },
    features: [
      { kind: 'bridge', position: [518, 725], rotation_deg: 0, label: 'Weir footbridge (Site A)' },
      { kind: 'bridge', position: [872, 705], rotation_deg: 0, label: 'Demolished road bridge (Site B)' },
      { kind: 'ford', position: [1255, 648], label: 'Gravel ford (Site C)' },
      { kind: 'church', position: [905, 995], label: 'St Mary\'s church' },
      { kind: 'tower', position: [905, 1010], label: 'Church tower' },
    ],
    units: [
      { id: 'swift', affiliation: 'friendly', echelon: 'team', role: 'recon', position: [420, 560], status: 'present', facing_deg: 10, label: 'Recce team SWIFT', note: 'At the wood edge, 0150' },
      { id: 'sentry', affiliation: 'hostile', echelon: 'team', role: 'infantry', position: [528, 760], status: 'present', facing_deg: 180, label: 'Sentry pair (weir)' },
      { id: 'tower', affiliation: 'hostile', echelon: 'team', role: 'recon', position: [915, 1020], status: 'suspected', facing_deg: 180, label: 'Possible OP (church tower)' },
      { id: 'enplt', affiliation: 'hostile', echelon: 'platoon', role: 'mech_infantry', position: [860, 1080], status: 'template', label: 'Motor rifle platoon (Harrow St Mary)' },
      { id: 'engine', affiliation: 'unknown', echelon: 'team', role: 'logistics', position: [1270, 860], status: 'lost_contact', label: 'Engine heard 0010' },
    ],
    control_measures: [
      { kind: 'objective', geometry: { type: 'point', points: [[515, 728]] }, label: 'Site A' },
      { kind: 'objective', geometry: { type: 'point', points: [[872, 700]] }, label: 'Site B' },
      { kind: 'objective', geometry: { type: 'point', points: [[1255, 645]] }, label: 'Site C' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[300, 420]] }, label: 'LUP' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[30, 170]] }, label: 'ERV' },
      { kind: 'route', geometry: { type: 'polyline', points: [[30, 170], [300, 420], [420, 560]] }, label: 'Route in' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[0, 800], [500, 770], [900, 740], [1300, 690], [1600, 660]] }, label: 'Limit of patrol (north bank)' },
    ],
    annotations: [
      { position: [430, 900], text: 'Dog barking', size: 'small' },
      { position: [1010, 560], text: 'Mist on the river after 0100', size: 'small' },
      { position: [60, 1340], text: 'Moonrise 0310', size: 'normal' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the weir sentries are a pair from the platoon in Harrow St Mary; they are relieved every two hours on the even hour, the relief walking down the hedgerow from the village with a dog. The next relief arrives at 0200, ten minutes after the decision. The church tower holds an observation post with a thermal imager, but it faces south-west over the bridge road and sees the ford only at long range. At Site C the enemy laid a row of anti-tank mines and concertina wire across the north exit of the ford track at midnight (the engine was their engineer vehicle); a machine-gun team sleeps in the Ford orchard with one sentry awake. The gravel bar is 1.1 m deep now — passable to tracked vehicles, marginal for wheels. Site B\'s piers stand on rubble that makes the water shallow and broken near them; the banks are steep and the north approach is in full view of the tower.\n\nThe dilemma: three sites, two hours, a sentry relief with a dog imminent at Site A, a moon at 0310, and a commander who most needs Site C. The team cannot cross the river without being seen or risking drowning, and splitting four men halves security.\n\nSound approaches: watch Site A from the near bank through the 0200 relief (the relief pattern is valuable intelligence) and then move east inside the wood edge; recce Site C from the south bank with the thermal sight before 0310, probing the near-bank depth and noting the far-bank exit; observe Site B from the south-east at distance because of the tower. Splitting into two pairs with a strict rendezvous time is defensible if justified. Reporting each site by radio as it is finished, not all at 0400, is a strength.\n\nCommon errors: crossing the river or the footbridge (compromise or drowning); approaching the mill (the dog); moving on the open crop field after moonrise; spending so long at Site A that Site C is never seen; missing the 0400 report.\n\nTiming: leaving the wood edge for Site C by 0230 gets the team there before moonrise.',
};
