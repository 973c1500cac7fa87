"""Sound synthesis for the game's effects, character voices and music (numpy only, encoded with lame)."""
