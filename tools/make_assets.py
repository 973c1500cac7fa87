#!/usr/bin/python3
import sys, os
os.makedirs(os.path.join(sys.argv[1], "images"), exist_ok=True)
