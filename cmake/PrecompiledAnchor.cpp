// The anchor of the precompiled headers: an object with nothing of its own.
