// Lets a layer that has only headers still be a library.
