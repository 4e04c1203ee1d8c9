# The tutorial's end is stored, so an interstitial may follow the way back from the wardrobe.
store(out prefs set arrow5 int 1)
