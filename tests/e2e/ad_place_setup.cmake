# Included by the advertisement place tests: the tutorial is done, so the place offers its ad.
store(out prefs set arrow4 int 1)
store(out prefs set arrow5 int 1)
