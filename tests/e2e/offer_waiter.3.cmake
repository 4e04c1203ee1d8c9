store(out prefs set Dinheiro int 1000)
