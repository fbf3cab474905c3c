// Placeholder so that the area builds while it is empty; removed once it has sources.
