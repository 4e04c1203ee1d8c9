# A device set to Spanish, with no language chosen yet.
set(ENV{LC_ALL} "es_ES.UTF-8")
