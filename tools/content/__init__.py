"""The game's content generators (see docs/content.md)."""
