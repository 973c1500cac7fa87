"""Drawings shared by more than one generator."""
