# Marks the man page MAN_PAGE as UTF-8 for man's preconv, which would take it for Latin-1: the
# help names the Russian buttons.
file(READ "${MAN_PAGE}" text)
file(WRITE "${MAN_PAGE}" ".\\\" -*- coding: UTF-8 -*-\n${text}")
