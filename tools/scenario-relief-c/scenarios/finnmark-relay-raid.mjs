export default {
  id: 'finnmark-relay-raid',
  title: 'The Relay on Gaskavarri',
  echelon: 'Rifle squad (ski)',
  setting: 'Finnmark plateau, northern Norway, present day, December',
  time_limit_seconds: 420,
  situation:
    'Enemy forces have landed in eastern Finnmark. Their advance west along the coast road depends on a radio-relay and electronic-warfare site that they have set up on Gaskavarri, a bare hill on the plateau 25 km inland, which jams our radios across the whole brigade area. Your squad was inserted by helicopter 18 km away 30 hours ago and has skied in pulling its pulks. It is now 1240. You are lying in the snow at the Stone cairn, 900 m south-west of the site, after watching it since 1100. It is polar night: the sun does not rise; there is a blue twilight from about 1000 to 1400, then darkness. The weather forecast passed on the last radio schedule: a front with a snowstorm and gale-force wind reaching the plateau at about 1500 and lasting through the night. Your pick-up is the helicopter landing site at the Frozen lake, 6 km west, at 0600 tomorrow, weather permitting.',
  mission:
    'Your squad destroys the relay mast and the electronic-warfare vehicle on Gaskavarri no later than 1800 today in order to restore the brigade\'s communications before the enemy advance on Lakselv tomorrow.',
  friendly_forces:
    'Your squad: eight on skis. Two light machine guns, two rifles with grenade launchers, one 84 mm recoilless rifle with four rounds, two shoulder-fired anti-tank missiles, 6 kg of plastic explosive with timers, two thermal sights, night-vision goggles for all, a long-range radio that works only in short bursts under the jamming. Tents, stoves, fuel for two more days. Private Lindqvist has early frostbite on two toes and is slower than the others. No fire support of any kind; no reinforcement. The nearest friendly troops are 40 km west.',
  enemy_forces:
    'Since 1100 you have seen: a lattice mast about 20 m high with dish antennas; two tracked all-terrain vehicles parked beside it, one with a large box body and a generator running (probably the electronic-warfare vehicle); a white tent with smoke from a stove pipe; at least six soldiers, two of them walking a circuit around the site every 30 minutes; one soldier with binoculars on the Knoll, 300 m north-west of the mast. You assume they have thermal sights. A snow scooter left the site toward the east at 1150 and has not come back.',
  terrain_weather:
    'The plateau is gently rolling open fell: hard wind-packed snow, a few stunted birches along the Gaskajohka stream, boulders and the Stone cairn. Gaskavarri rises 50 m above the plateau; the site is on its flat top. The Birch gully on its south side is the only ground that hides a skier from the top of the hill. −24 °C now, wind north-east 8 m/s (wind chill about −40 °C); in the storm the wind will reach 20 m/s and visibility will fall below 50 m. Snow on the plateau carries every ski track.',
  requirement:
    'In 7 minutes, give your squad its orders for the raid and explain your reasoning.',
  map: {
    extent_m: { width: 3000, height: 2400 },
    grid_interval_m: 250,
    grid_labels: { easting_start: 81, northing_start: 44 },
    description: 'Gaskavarri relay site on the Finnmark plateau, polar night',
    terrain: [
      { kind: 'sand', geometry: { type: 'polygon', points: [[1500, 1200], [1750, 1180], [1820, 1400], [1600, 1480], [1450, 1380]] }, label: 'Gaskavarri summit (snowfield)', label_position: [1500, 1520] },
      { kind: 'stream', geometry: { type: 'polyline', points: [[3000, 700], [2400, 650], [1800, 700], [1200, 600], [600, 500], [0, 450]] }, width_m: 6, label: 'Gaskajohka (frozen)', label_position: [2300, 600] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[600, 420], [1300, 560], [1900, 660], [1900, 760], [1200, 680], [600, 580]] }, label: 'Birch scrub', label_position: [900, 660] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[1450, 750], [1560, 760], [1580, 1150], [1500, 1160]] }, label: 'Birch gully', label_position: [1320, 950] },
      { kind: 'water', geometry: { type: 'polygon', points: [[0, 1600], [350, 1550], [450, 1850], [150, 2000], [0, 1950]] }, label: 'Frozen lake', label_position: [100, 2050] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[850, 950], [1000, 930], [1020, 1050], [880, 1060]] }, label: 'Boulder field', label_position: [750, 1100] },
      { kind: 'scree', geometry: { type: 'polygon', points: [[1280, 1500], [1380, 1490], [1400, 1580], [1300, 1600]] }, label: 'The Knoll', label_position: [1200, 1650] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1650, 1330], [2100, 1500], [2600, 1700], [3000, 1800]] }, width_m: 4, label: 'Vehicle tracks (east)', label_position: [2500, 1780] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[2200, 900], [2700, 950], [2750, 1200], [2300, 1250]] }, label: 'Frozen bog', label_position: [2450, 1300] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1610, 1320], [1640, 1320], [1640, 1340], [1610, 1340]] }, label: 'Tent', label_position: [1660, 1290] },
    ],
    elevation: {
      relief: {
        base: 400,
        interval: 5,
        forms: [
          { plateau: [1620, 1320], h: 45, r: 260, edge: 180 },
          { hill: [1340, 1545], h: 8, r: 90 },
          { valley: [[3000, 700], [2400, 650], [1800, 700], [1200, 600], [600, 500], [0, 450]], d: 10, r: 200 },
          { valley: [[1515, 1160], [1530, 760]], d: 8, r: 60 },
          { slope: [0.004, 0.006] },
          { hill: [150, 1800], h: -6, r: 300 },
        ],
        spots: [
          { at: [1620, 1320], label: 'Gaskavarri', peak: 150 },
          { at: [1340, 1545], label: 'The Knoll', peak: 100 },
          { at: [900, 1000], label: 'Stone cairn' },
          { at: [150, 1800], label: 'Frozen lake' },
        ],
      },
    },
    features: [
      { kind: 'tower', position: [1640, 1350], label: 'Relay mast' },
      { kind: 'op', position: [900, 1000], label: 'Stone cairn' },
      { kind: 'op', position: [1340, 1545], label: 'Sentry on the Knoll' },
    ],
    units: [
      { id: 'sqd', affiliation: 'friendly', echelon: 'squad', role: 'infantry', position: [910, 990], status: 'present', facing_deg: 60, label: '2nd Squad (Stone cairn)' },
      { id: 'site', affiliation: 'hostile', echelon: 'squad', role: 'hq', position: [1650, 1340], status: 'present', facing_deg: 225, label: 'Relay and EW site' },
      { id: 'ew', affiliation: 'hostile', echelon: 'team', role: 'logistics', position: [1670, 1320], status: 'present', label: 'EW vehicle (generator running)' },
      { id: 'knoll', affiliation: 'hostile', echelon: 'team', role: 'recon', position: [1340, 1545], status: 'present', facing_deg: 225, label: 'Observer (Knoll)' },
      { id: 'scooter', affiliation: 'hostile', echelon: 'team', role: 'recon', position: [2900, 1780], status: 'lost_contact', label: 'Snow scooter (left 1150)' },
    ],
    control_measures: [
      { kind: 'objective', geometry: { type: 'polygon', points: [[1560, 1270], [1720, 1270], [1720, 1400], [1560, 1400]] }, label: 'OBJ MAST' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[900, 1000]] }, label: 'ORP (Stone cairn)' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[200, 1750]] }, label: 'HLS (Frozen lake)' },
      { kind: 'route', geometry: { type: 'polyline', points: [[900, 1000], [600, 1300], [200, 1750]] }, label: 'Route out' },
      { kind: 'support_by_fire', geometry: { type: 'point', points: [[1180, 1180]] }, label: 'SBF (west slope)' },
    ],
    annotations: [
      { position: [1950, 2300], text: 'Storm expected from the north-east about 1500', size: 'small' },
      { position: [1700, 1100], text: 'Sentry circuit every 30 min', size: 'small' },
      { position: [40, 2330], text: 'Pick-up 0600, weather permitting', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the site holds eleven soldiers — six signals and electronic-warfare operators who sleep in the tent and the box body in turns, and five guards with rifles, one light machine gun and one thermal sight that is carried by the Knoll sentry in daylight and by the circuit pair after dark. They change shift at 1400 and 1800, with most of them awake and outside for about ten minutes each time. The generator masks sound within 100 m of the vehicles. The snow scooter returns at 1520 with two soldiers and a sledge of fuel. When the storm arrives at about 1500 the Knoll sentry comes down into the tent, and the circuit pair walk only a short loop near the vehicles; the thermal sight is nearly useless in driving snow.\n\nThe dilemma: the twilight gives the squad light to move and shoot, but open snow and a watching sentry with a thermal sight make an approach almost certain to be seen; the storm hides the squad completely but also makes finding the mast, coordinating fire and surviving the night far harder, with one soldier already cold-injured and 6 km to ski afterwards.\n\nSound approaches: (1) move during the storm\'s onset, approach via the Birch gully, neutralise the circuit pair quietly or with a short violent assault, place charges on the mast base and the vehicle and use the 84 mm or a missile on the box body, then withdraw on a compass bearing to the Frozen lake and tent up; (2) a stand-off attack from the west slope with missiles and the 84 mm on the vehicle and mast before the storm, accepting that the mast may not fall; (3) a combination: stand-off fire, then demolition. A good plan fixes actions on compromise, a rally point, how Lindqvist is protected and moved, and the storm navigation.\n\nCommon errors: attacking across open snow at 1300 in view of the Knoll; splitting the squad in the storm without a rally point; forgetting the returning scooter; leaving the cold casualty behind unprotected; no plan to survive the night.\n\nTiming: approach during 1445–1530 puts the squad at the mast as the storm and scooter arrive together.',
};
