// InstanceData: the generated instance document shared by instance_bench and instance_data_gen:
// <registry> with one <patient> per number (attributes id, name, active; elements age, weight and
// three observations, two of them empty elements with attributes, one with a value element).
#pragma once

#include <ostream>

namespace gello::bench {

inline void WriteInstanceDocument(std::ostream& out, int patients) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registry>\n";
  for (int i = 0; i < patients; ++i) {
    out << "  <patient id=\"P" << i << "\" name=\"Patient number " << i << "\" active=\"" << (i % 3 ? "true" : "false")
        << "\">\n    <age>" << (i % 97) << "</age>\n    <weight>" << 40 + i % 60 << ".5</weight>\n"
        << "    <observation code=\"BP\" value=\"" << 100 + i % 50 << "\"/>\n"
        << "    <observation code=\"HR\" value=\"" << 60 + i % 40 << "\"/>\n"
        << "    <observation code=\"TEMP\"><value>36." << i % 10 << "</value></observation>\n  </patient>\n";
  }
  out << "</registry>\n";
}

}  // namespace gello::bench
