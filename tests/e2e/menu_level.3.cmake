# The barbecue station is bought between launches.
store(out prefs set churrasqueira int 0)
