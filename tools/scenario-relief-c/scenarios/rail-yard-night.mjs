const rect = (x, y, w, h) => [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];

export default {
  id: 'rail-yard-night',
  title: 'Night at the Kalnik Marshalling Yard',
  echelon: 'Rifle squad',
  setting: 'Kalnik, an eastern European city, present day, winter night',
  time_limit_seconds: 360,
  situation:
    'Your battalion holds the western half of Kalnik; the enemy holds the industrial district east of the marshalling yard. At dusk your squad relieved a squad from another company at the Yard Overpass, the four-lane road bridge that crosses the yard. It is 2130. Engineers will come at 0430 to fit demolition charges to the overpass; until then the overpass must stay in our hands and the engineers\' route to it must be clear. The squad you relieved lost two wounded to a grenade dropped by a small drone at 1600 near the Signal Box, and reported movement in the Carriage Sheds most nights. The relieved squad left you their position: everyone in the Signal Box, a three-storey brick tower at the west end of the overpass.',
  mission:
    'Your squad holds the west end of the Yard Overpass until relieved at 0600 in order to let the engineers prepare the overpass for demolition at 0430.',
  friendly_forces:
    'Your squad: ten, in two fire teams and a gun group (one general-purpose machine gun, 1,500 rounds), two light machine guns, two grenade launchers, two disposable anti-tank weapons, one shotgun-type anti-drone jammer with about 40 minutes of battery, two thermal sights, night-vision goggles for everyone, 8 fragmentation grenades, 6 trip flares, 10 m of wire. Platoon headquarters is 300 m west in the Depot Offices with the platoon\'s other squads; the platoon can send one fire team to you within 10 minutes. The battalion\'s mortars have one target registered on the Carriage Sheds (TRP 31). The engineers arrive by the Depot road.',
  enemy_forces:
    'Enemy assault groups of 6 to 10 men, well equipped with thermal sights, have infiltrated at night elsewhere in the city, usually in the hours before dawn. Small quadcopter drones with thermal cameras fly most nights and drop grenades; some carry their own infrared light. An armoured vehicle has been heard on the east side of the overpass every night. Enemy snipers are active from the Grain Silo.',
  terrain_weather:
    'The marshalling yard is 250 m wide: twelve tracks of ballast with lines of stationary wagons, the wagons on tracks 5 to 8 forming a continuous screen at knee to roof height. The Yard Overpass crosses at 7 m height on concrete piers; a pedestrian underpass (the Subway) passes under the yard beside it. The Signal Box is the tallest building on the west side and overlooks the whole yard. Rubble from the burnt Parcels Shed lies along the west side. The Carriage Sheds and the Grain Silo are on the east side. No street lights; the city burns in places. Clear sky, new moon, −9 °C, light wind from the east; frost on the wagons shows footprints. Sunrise 0745.',
  requirement:
    'In 6 minutes, give your squad its orders for the night and explain your reasoning.',
  map: {
    extent_m: { width: 900, height: 700 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 58, northing_start: 33 },
    description: 'Kalnik marshalling yard at the Yard Overpass, night',
    terrain: [
      { kind: 'urban', geometry: { type: 'polygon', points: [[0, 0], [280, 0], [280, 700], [0, 700]] }, label: 'West district (own)', label_position: [60, 650] },
      { kind: 'urban', geometry: { type: 'polygon', points: [[620, 0], [900, 0], [900, 700], [620, 700]] }, label: 'Industrial district (enemy)', label_position: [680, 660] },
      { kind: 'railway', geometry: { type: 'polyline', points: [[330, 0], [330, 700]] }, width_m: 4, label: 'Track 1', label_position: [335, 40] },
      { kind: 'railway', geometry: { type: 'polyline', points: [[400, 0], [400, 700]] }, width_m: 4 },
      { kind: 'railway', geometry: { type: 'polyline', points: [[450, 0], [450, 700]] }, width_m: 4, label: 'Wagon lines (tracks 5–8)', label_position: [455, 600] },
      { kind: 'railway', geometry: { type: 'polyline', points: [[500, 0], [500, 700]] }, width_m: 4 },
      { kind: 'railway', geometry: { type: 'polyline', points: [[570, 0], [570, 700]] }, width_m: 4, label: 'Track 12', label_position: [575, 40] },
      { kind: 'road', geometry: { type: 'polyline', points: [[0, 360], [280, 360], [620, 360], [900, 360]] }, width_m: 18, label: 'Yard Overpass', label_position: [420, 390] },
      { kind: 'road', geometry: { type: 'polyline', points: [[0, 200], [150, 200], [260, 330]] }, width_m: 8, label: 'Depot road', label_position: [40, 220] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(250, 380, 25, 25) }, label: 'Signal Box', label_position: [190, 420] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(30, 120, 90, 50) }, label: 'Depot Offices', label_position: [30, 100] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(640, 430, 140, 150) }, label: 'Carriage Sheds', label_position: [650, 600] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(700, 150, 40, 40) }, label: 'Grain Silo', label_position: [750, 140] },
      { kind: 'rubble', geometry: { type: 'polygon', points: [[200, 450], [280, 450], [280, 620], [200, 620]] }, label: 'Parcels Shed (burnt)', label_position: [120, 540] },
      { kind: 'wall', geometry: { type: 'polyline', points: [[285, 0], [285, 340], [285, 380], [285, 700]] }, width_m: 1, label: 'Yard wall', label_position: [290, 150] },
    ],
    elevation: {
      flat: 'Level yard and streets at about 140 m; the overpass deck is 7 m above the tracks and the Signal Box 12 m high.',
      spot_heights: [
        { position: [300, 300], elevation_m: 140, label: 'Yard level' },
        { position: [450, 360], elevation_m: 147, label: 'Overpass deck' },
      ],
    },
    features: [
      { kind: 'tower', position: [262, 392], label: 'Signal Box' },
      { kind: 'culvert', position: [450, 330], rotation_deg: 90, label: 'The Subway (pedestrian underpass)' },
      { kind: 'crossroads', position: [280, 360], label: 'West end of overpass' },
      { kind: 'gate', position: [285, 200], label: 'Yard gate' },
    ],
    units: [
      { id: 'sqd', affiliation: 'friendly', echelon: 'squad', role: 'infantry', position: [262, 392], status: 'present', facing_deg: 90, label: '3rd Squad (Signal Box)' },
      { id: 'plthq', affiliation: 'friendly', echelon: 'platoon', role: 'hq', position: [75, 145], status: 'present', label: 'Platoon HQ (Depot Offices)' },
      { id: 'sheds', affiliation: 'hostile', echelon: 'squad', role: 'infantry', position: [700, 500], status: 'suspected', facing_deg: 270, label: 'Movement (Carriage Sheds)' },
      { id: 'sniper', affiliation: 'hostile', echelon: 'team', role: 'sniper', position: [720, 170], status: 'suspected', facing_deg: 290, label: 'Sniper (Grain Silo)' },
      { id: 'afv', affiliation: 'hostile', echelon: 'team', role: 'armor', position: [800, 360], status: 'lost_contact', facing_deg: 270, label: 'Armoured vehicle heard (east end)' },
    ],
    control_measures: [
      { kind: 'battle_position', geometry: { type: 'polygon', points: [[220, 320], [285, 320], [285, 420], [220, 420]] }, label: 'BP OVERPASS WEST' },
      { kind: 'target_reference', geometry: { type: 'point', points: [[690, 500]] }, label: 'TRP 31 (Carriage Sheds)' },
      { kind: 'route', geometry: { type: 'polyline', points: [[75, 145], [150, 200], [260, 330]] }, label: 'Engineer route' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[600, 0], [600, 700]] }, label: 'PL TRACK 12 (forward limit)' },
    ],
    annotations: [
      { position: [470, 250], text: 'Stationary wagons', size: 'small' },
      { position: [300, 660], text: 'Drone attack 1600', size: 'small' },
      { position: [630, 30], text: 'Engineers 0430', size: 'normal' },
    ],
  },
  adjudicator_notes:
    'Ground truth: an enemy assault group of eight with thermal sights, a light machine gun and a disposable anti-tank weapon assembles in the Carriage Sheds from 0200. At 0330 a thermal quadcopter flies over the west side to find the defenders; at 0345 the assault group moves west through the Subway and along the wagon screen on tracks 5 to 8 to attack the west end of the overpass from the south, while an armoured vehicle at the east end fires its cannon into the Signal Box. The sniper in the Grain Silo watches the west end of the overpass and the Depot road. The enemy knows the Signal Box is the defenders\' post: the relieved squad used it for a week.\n\nThe dilemma: the Signal Box gives the view the squad needs but is exactly where the enemy expects it and will be hit by cannon and drones; the rubble and yard wall are less comfortable but unknown to the enemy. The Subway and the wagon screen are covered approaches. Ten soldiers must stay alert through eight hours at −9 °C and keep the engineers\' route open at 0430.\n\nSound approaches: (1) leave the Signal Box as a dummy or a single observer, move the squad into the rubble and along the yard wall, site the gun to fire along the wagon lines and the Subway exit, trip flares and wire in the Subway, anti-tank weapon covering the overpass deck; (2) keep a small post in the box with thermal but site the main body elsewhere with a withdrawal plan; (3) ask for the platoon\'s fire team to reinforce before 0300. A good plan includes a sentry and rest rotation, cold-weather care, light and thermal discipline, drone drills (cover, jammer use), a call for fire on TRP 31, and a plan to meet the engineers.\n\nCommon errors: all ten in the Signal Box (hit by cannon, casualties); ignoring the Subway; patrolling east of Track 12 (beyond the limit, sniper); no rest plan (a tired squad misses the 0330 drone).\n\nTiming: positions must be changed after dark and before 0200, and the enemy moves at 0345.',
};
