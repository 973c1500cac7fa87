"""Shared helpers of the content generators: drawing, PNG saving, sprite sheets, bitmap fonts."""
