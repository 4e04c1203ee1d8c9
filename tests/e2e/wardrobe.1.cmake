# Money for a skin before the first launch.
store(out prefs set Dinheiro int 2000)
