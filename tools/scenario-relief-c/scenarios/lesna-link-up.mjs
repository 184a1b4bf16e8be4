const river = [[900, 2000], [950, 1700], [1050, 1400], [1100, 1100], [1080, 800], [1150, 500], [1250, 200], [1300, 0]];

export default {
  id: 'lesna-link-up',
  title: 'Link-up across the Lesna',
  echelon: 'Mechanised infantry platoon',
  setting: 'Lesna river line, eastern Europe, present day, early spring',
  time_limit_seconds: 420,
  situation:
    'At 1510 the enemy blew the Lesna road bridge while our reconnaissance section was still on the east bank. The section — six soldiers, two of them wounded and unable to walk — has taken cover in the Dairy, 400 m east of the river, and reports enemy infantry fighting vehicles moving on the East ridge about 1.5 km beyond it. Its radio battery is low; it will come up every 15 minutes. Your platoon was in reserve 2 km west and has just reached Hill 212 on the west bank. It is 1540. Battalion orders you to link up with the section and bring it back across the Lesna. Sunset is at 1910.',
  mission:
    'Your platoon links up with the reconnaissance section at the Dairy no later than 1630 and recovers it to the west bank of the Lesna in order to preserve the section and its information.',
  friendly_forces:
    'Your platoon: four tracked infantry fighting vehicles (30 mm cannon, one anti-tank missile launcher each with two missiles; the vehicles are not amphibious, fording depth 1.5 m) and three dismounted squads of seven, with two light machine guns, a grenade launcher and a disposable anti-tank weapon each. The platoon medic and one stretcher per vehicle. Smoke: each vehicle has two salvoes of smoke dischargers; the battalion\'s mortars can give 10 minutes of smoke on call. Recognition: the section will show a green chemical light in the Dairy\'s west window; its call-sign is SCOUT 2. The battalion\'s artillery is busy elsewhere until 1700.',
  enemy_forces:
    'An enemy mechanised company is advancing west toward the Lesna; its lead platoon (three infantry fighting vehicles and dismounts) is on the East ridge. Tanks were reported with it this morning. Enemy drones have been overhead all afternoon and artillery has followed them within about 10 minutes. Enemy engineers were seen at the Railway bridge yesterday. The ground east of the river has not been searched for mines.',
  terrain_weather:
    'The Lesna is 30–40 m wide, running south, 1.5–2.5 m deep with a 1 m/s current and steep 2 m banks in most places. Three places to cross: the Weir, 500 m north of the blown bridge, a concrete sluice with a 1 m walkway (foot only); the Gravel ford, 700 m south (about 1 m deep, firm bottom, gentle banks — the only vehicle crossing); and the single-track Railway bridge, 1.2 km south, intact, with a 4 m deck of sleepers. East of the river: water meadows (wet, slow for vehicles), then the Dairy farm buildings, then open fields rising 60 m to the East ridge. West of the river: Hill 212 with a wood on its crest. Overcast, 7 °C, light rain, visibility 3 km.',
  requirement:
    'In 7 minutes, give your orders to your platoon, including the link-up arrangements, and explain your reasoning.',
  map: {
    extent_m: { width: 2400, height: 2000 },
    grid_interval_m: 250,
    grid_labels: { easting_start: 18, northing_start: 72 },
    description: 'Lesna river at the blown road bridge: the Dairy on the east bank, Hill 212 on the west',
    terrain: [
      { kind: 'river', geometry: { type: 'polyline', points: river }, width_m: 35, label: 'Lesna', label_position: [980, 1850] },
      { kind: 'road', geometry: { type: 'polyline', points: [[0, 1150], [500, 1120], [1060, 1050], [1500, 1000], [2400, 1100]] }, width_m: 7, label: 'Lesna road', label_position: [300, 1180] },
      { kind: 'railway', geometry: { type: 'polyline', points: [[0, 200], [800, 350], [1150, 420], [1700, 520], [2400, 650]] }, width_m: 5, label: 'Railway', label_position: [400, 230] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[1120, 1500], [1400, 1450], [1480, 1100], [1380, 650], [1170, 600], [1130, 900]] }, label: 'Water meadows', label_position: [1240, 1350] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1520, 1000], [1620, 1000], [1620, 1070], [1520, 1070]] }, label: 'The Dairy', label_position: [1560, 1100] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1640, 950], [1700, 950], [1700, 1000], [1640, 1000]] } },
      { kind: 'woods', geometry: { type: 'polygon', points: [[250, 900], [650, 850], [700, 1350], [300, 1400]] }, label: 'Hill 212 wood', label_position: [330, 1450] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1500, 1100], [2400, 1200], [2400, 2000], [1450, 2000]] }, label: 'Open fields', label_position: [1800, 1650] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[1500, 950], [2400, 1050], [2400, 700], [1600, 580]] } },
      { kind: 'sand', geometry: { type: 'polygon', points: [[1900, 300], [2150, 300], [2150, 480], [1900, 480]] }, label: 'Quarry', label_position: [2000, 260] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[700, 700], [1000, 780], [1098, 780], [1300, 800], [1520, 990]] }, width_m: 4, label: 'Ford track', label_position: [750, 650] },
      { kind: 'orchard', geometry: { type: 'polygon', points: [[1650, 1080], [1800, 1100], [1800, 1250], [1650, 1230]] }, label: 'Dairy orchard', label_position: [1830, 1280] },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[1480, 1550], [1450, 1100], [1480, 600]] }, width_m: 3 },
    ],
    elevation: {
      relief: {
        base: 150,
        interval: 5,
        forms: [
          { valley: river, d: 6, r: 250 },
          { hill: [450, 1120], h: 57, r: 330 },
          { slope: [0.012, 0] },
          { ridge: [[2250, 0], [2300, 1000], [2250, 2000]], h: 35, r: 250 },
        ],
        spots: [
          { at: [450, 1120], label: 'Hill 212', peak: 200 },
          { at: [2300, 1300], label: 'East ridge', peak: 200 },
          { at: [1570, 1030], label: 'The Dairy' },
          { at: [1110, 1250], label: 'Lesna bank' },
        ],
      },
    },
    features: [
      { kind: 'bridge', position: [1075, 1055], rotation_deg: 80, label: 'Road bridge (blown)' },
      { kind: 'culvert', position: [1045, 1500], rotation_deg: 80, label: 'The Weir (footway)' },
      { kind: 'ford', position: [1095, 780], label: 'Gravel ford' },
      { kind: 'bridge', position: [1185, 425], rotation_deg: 80, label: 'Railway bridge' },
    ],
    units: [
      { id: 'plt', affiliation: 'friendly', echelon: 'platoon', role: 'mech_infantry', position: [470, 1120], status: 'present', facing_deg: 90, label: '1st Platoon (Hill 212)' },
      { id: 'scout2', affiliation: 'friendly', echelon: 'section', role: 'recon', position: [1570, 1035], status: 'present', facing_deg: 90, label: 'SCOUT 2 (Dairy)', note: 'Six, two stretcher cases; radio battery low' },
      { id: 'enplt', affiliation: 'hostile', echelon: 'platoon', role: 'mech_infantry', position: [2250, 1150], status: 'present', facing_deg: 270, label: 'Enemy IFV platoon (East ridge)' },
      { id: 'tanks', affiliation: 'hostile', echelon: 'platoon', role: 'armor', position: [2300, 1650], status: 'suspected', facing_deg: 250, label: 'Tanks (reported this morning)' },
      { id: 'eng', affiliation: 'hostile', echelon: 'squad', role: 'engineer', position: [2000, 400], status: 'lost_contact', label: 'Enemy engineers (seen yesterday)' },
    ],
    control_measures: [
      { kind: 'checkpoint', geometry: { type: 'point', points: [[1560, 990]] }, label: 'Contact point (Dairy west wall)' },
      { kind: 'objective', geometry: { type: 'polygon', points: [[1500, 940], [1720, 930], [1720, 1100], [1500, 1110]] }, label: 'OBJ DAIRY' },
      { kind: 'support_by_fire', geometry: { type: 'point', points: [[650, 1150]] }, label: 'SBF 212' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[1800, 0], [1800, 2000]] }, label: 'PL MILK (limit of advance)' },
      { kind: 'route', geometry: { type: 'polyline', points: [[470, 1120], [700, 700], [1095, 780], [1520, 990]] }, label: 'Route FORD' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[1185, 425]] }, label: 'TRP 4 (Railway bridge)' },
    ],
    annotations: [
      { position: [1100, 1100], text: 'Blown 1510', size: 'small' },
      { position: [900, 1560], text: 'Foot only, 1 m walkway', size: 'small' },
      { position: [1850, 1950], text: 'Enemy from the east', size: 'normal' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the enemy lead platoon on the East ridge (three infantry fighting vehicles, about 20 dismounts) starts down toward the Dairy at 1620 and reaches it by 1645 unless engaged. Two tanks sit hull-down 400 m behind it and can see the Gravel ford exit and the water meadows at 1.8–2.2 km; they cannot see the Weir, which is masked by the bank and the Dairy buildings. The enemy engineers laid a small belt of anti-tank and anti-personnel mines on the east exit of the Gravel ford track yesterday, and the Railway bridge is prepared for demolition and watched by a missile team in the Quarry. A drone arrives over the river at 1600; artillery follows any vehicle concentration it sees within 10 minutes.\n\nThe dilemma: the only vehicle crossing is the obvious one and is both mined and overwatched by tanks; the Weir is safe from view but foot-only, so two stretcher cases must be carried 400 m across water meadows and over a 1 m walkway; the Railway bridge is a trap. Speed matters — the enemy reaches the Dairy about 1645.\n\nSound approaches: (1) vehicles in hull-down overwatch on Hill 212 (missiles on the IFVs, cannon on the ridge), a dismounted squad or two cross the Weir, link up, carry the wounded back, smoke from the mortars between the Dairy and the East ridge; (2) a vehicle crossing at the ford only after a quick check of the exit for mines, with smoke screening the tanks — defensible but risky; a strong answer spots the mine risk. Link-up must name the contact point, far and near recognition signals (green light), frequencies, what to do if the radio fails, and who commands on the far bank.\n\nCommon errors: driving across the ford unchecked (lead vehicle mined, tank fire); using the Railway bridge (blown with the vehicle on it); going past PL MILK to fight the enemy platoon; no recognition plan (fratricide); no plan for the stretcher cases.\n\nTiming: dismounts reach the Dairy via the Weir in about 20 minutes; moving by 1550 gives a margin of 30 minutes.',
};
