// Importers: registers the readers of this library as the model's importers of foreign model files.
#pragma once

namespace gello {

// Makes ImportMIFFile and ImportXSDFile of every package run the MIF and XML Schema readers of
// this library. Call it once before the first import; calling it again changes nothing.
void RegisterModelImporters();

}  // namespace gello
