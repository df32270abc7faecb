#pragma once

/// Teaches the XML loader the elements of this layer. Call it at start-up; calling it again does no harm.
void RegisterGraphCreators();
