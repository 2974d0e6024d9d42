// The inverse resolution table of the real schema as plain data: every block type in the order the pass runs
// it, each with its handlers in order. The generator's tests check the derived table against it and the
// library's tests resolve populations by it, so both hold the pass to one table. It needs neither the
// generator nor the runtime.
#ifndef QELPLIB_TESTS_RESOLUTION_BLOCKS_H
#define QELPLIB_TESTS_RESOLUTION_BLOCKS_H

#include <vector>

namespace qel_test {

// One forward attribute of a block type, with the inverse attribute of the target type that it feeds.
struct ResolutionHandler {
    const char* forward;  // by name, as the block type sees it
    const char* target;
    const char* inverse;
    bool aggregate;
};

struct ResolutionBlock {
    const char* type;
    std::vector<ResolutionHandler> handlers;
};

// The 69 blocks; the comments number them from 1, the numbers other tables refer to them by.
inline const std::vector<ResolutionBlock>& ResolutionBlocks() {
    static const std::vector<ResolutionBlock> blocks = [] {
        using H = ResolutionHandler;
        constexpr H kContent{"content", "EXTERNAL_CONTENT", "content_of", false};
        constexpr H kDictionaryDefinition{"dictionary_definition", "BASIC_SEMANTIC_UNIT", "referenced_by", false};
        constexpr H kIdentifiedBy{"identified_by", "BASIC_SEMANTIC_UNIT", "definition", false};
        constexpr H kDictionaryIdentifiedBy{"identified_by", "DICTIONARY_IDENTIFICATION", "definition", false};
        constexpr H kConsistsOf{"consists_of", "LANGUAGE_SPECIFIC_CONTENT", "content_of", true};
        constexpr H kPropertyNameScope{"name_scope", "CLASS_BSU", "added_visible_properties", false};
        constexpr H kDataTypeNameScope{"name_scope", "CLASS_BSU", "added_visible_data_types", false};
        constexpr H kReferencedExternalItems{"referenced_external_items", "CLASS_EXTENSION_EXTERNAL_ITEM",
                                             "belongs_to", true};
        constexpr H kContentFiles{"content_files", "EXTERNAL_FILE_UNIT", "unit_of", true};
        constexpr H kRelatingClass{"relating_class", "CLASS", "associated_items", false};
        constexpr H kClassRelatedTokens{"related_tokens", "DOCUMENT_BSU", "associate_to_class", true};
        constexpr H kSupplierRelatedTokens{"related_tokens", "PROGRAM_LIBRARY_BSU", "associated_to_supplier", true};
        constexpr H kRelatingSupplier{"relating_supplier", "SUPPLIER_ELEMENT", "associated_items", false};
        constexpr H kContextOfItems{"context_of_items", "REPRESENTATION_CONTEXT", "representations_in_context",
                                    false};
        constexpr H kFrameOfReference{"frame_of_reference", "APPLICATION_CONTEXT", "context_elements", false};
        // CLASS's own four, inherited unchanged by its subtypes.
        const std::vector<H> kClassHandlers{
            kIdentifiedBy,
            {"its_superclass", "CLASS_BSU", "subclasses", false},
            {"defined_types", "DATA_TYPE_BSU", "defining_class", true},
            {"described_by", "PROPERTY_BSU", "describes_classes", true},
        };
        return std::vector<ResolutionBlock>{
            {"DICTIONARY_EXTERNAL_ITEM", {kContent, kDictionaryDefinition}},                        // 1
            {"MATERIAL_CLASS_CASE_OF", kClassHandlers},                                             // 2
            {"PROGRAM_REFERENCE", {kContent}},                                                      // 3
            {"CLASS", kClassHandlers},                                                              // 4
            {"CLASS_RELATED_DICTIONARY_ELEMENT", {kIdentifiedBy}},                                  // 5
            {"CONDITION_DET", {kIdentifiedBy}},                                                     // 6
            {"NOT_TRANSLATABLE_EXTERNAL_CONTENT", {kConsistsOf}},                                   // 7
            {"PROPERTY_BSU", {kPropertyNameScope}},                                                 // 8
            {"PROGRAM_LIBRARY_CONTENT", {kContent, kDictionaryDefinition}},                         // 9
            {"COMPONENT_CLASS_CASE_OF", kClassHandlers},                                            // 10
            {"LIBRARY_IN_STANDARD_FORMAT", {kDictionaryIdentifiedBy}},                              // 11
            {"A9_ILLUSTRATION", {kContent}},                                                        // 12
            {"EXTERNAL_CONTENT", {kConsistsOf}},                                                    // 13
            {"FEATURE_CLASS", kClassHandlers},                                                      // 14
            {"CLASS_AND_PROPERTY_ELEMENTS", {kIdentifiedBy}},                                       // 15
            {"DICTIONARY", {kDictionaryIdentifiedBy}},                                              // 16
            {"ILLUSTRATION", {kContent}},                                                           // 17
            {"PROPERTY_VALUE_EXTERNAL_ITEM", {kContent}},                                           // 18
            {"EXPLICIT_ITEM_CLASS_EXTENSION", {kReferencedExternalItems, kDictionaryDefinition}},   // 19
            {"FEATURE_CLASS_CASE_OF", kClassHandlers},                                              // 20
            {"DOCUMENT_ELEMENT", {kIdentifiedBy}},                                                  // 21
            {"DICTIONARY_IN_STANDARD_FORMAT", {kDictionaryIdentifiedBy}},                           // 22
            {"PROPERTY_DET", {kIdentifiedBy}},                                                      // 23
            {"A_PRIORI_SEMANTIC_RELATIONSHIP", kClassHandlers},                                     // 24
            {"SUPPLIER_ELEMENT", {kIdentifiedBy}},                                                  // 25
            {"REPRESENTATION_P_DET", {kIdentifiedBy}},                                              // 26
            {"MATERIAL_CLASS", kClassHandlers},                                                     // 27
            {"LIBRARY", {kDictionaryIdentifiedBy}},                                                 // 28
            {"LANGUAGE_SPECIFIC_CONTENT", {kContentFiles}},                                         // 29
            {"DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", {kIdentifiedBy}},                      // 30
            {"PROGRAM_LIBRARY_ELEMENT", {kIdentifiedBy}},                                           // 31
            {"COMPONENT_CLASS", kClassHandlers},                                                    // 32
            {"SUPPLIER_RELATED_DICTIONARY_ELEMENT", {kIdentifiedBy}},                               // 33
            {"REPRESENTATION_REFERENCE", {kContent}},                                               // 34
            {"SUPPLIER_BSU_RELATIONSHIP", {kSupplierRelatedTokens, kRelatingSupplier}},             // 35
            {"NON_DEPENDENT_P_DET", {kIdentifiedBy}},                                               // 36
            {"CLASS_BSU_RELATED_CONTENT", {kContent, kDictionaryDefinition}},                       // 37
            {"EXTERNAL_ITEM", {kContent}},                                                          // 38
            {"ITEM_CLASS_CASE_OF", kClassHandlers},                                                 // 39
            {"CONTENT_ITEM", {kDictionaryDefinition}},                                              // 40
            {"REPRESENTATION", {kContextOfItems}},                                                  // 41
            {"FUNCTIONAL_MODEL_CLASS", kClassHandlers},                                             // 42
            {"DATA_TYPE_ELEMENT", {kIdentifiedBy}},                                                 // 43
            {"FUNCTIONAL_VIEW_CLASS", kClassHandlers},                                              // 44
            {"DOCUMENT_CONTENT", {kContent, kDictionaryDefinition}},                                // 45
            {"CLASS_DOCUMENT_RELATIONSHIP", {kRelatingClass, kClassRelatedTokens}},                 // 46
            {"MESSAGE", {kContent}},                                                                // 47
            {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", {kIdentifiedBy}},                                 // 48
            {"APPLICATION_CONTEXT_ELEMENT", {kFrameOfReference}},                                   // 49
            {"EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION", {kReferencedExternalItems, kDictionaryDefinition}},  // 50
            {"SUPPLIER_BSU_RELATED_CONTENT", {kContent, kDictionaryDefinition}},                    // 51
            {"A6_ILLUSTRATION", {kContent}},                                                        // 52
            {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", kClassHandlers},                                    // 53
            {"CLASS_BSU_RELATIONSHIP", {kRelatingClass, kClassRelatedTokens}},                      // 54
            {"FM_CLASS_VIEW_OF", kClassHandlers},                                                   // 55
            {"CLASS_EXTENSION", {kDictionaryDefinition}},                                           // 56
            {"NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS", kClassHandlers},                             // 57
            {"ITEM_CLASS", kClassHandlers},                                                         // 58
            {"NOT_TRANSLATED_EXTERNAL_CONTENT", {kConsistsOf}},                                     // 59
            {"SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP", {kSupplierRelatedTokens, kRelatingSupplier}}, // 60
            {"DATA_TYPE_BSU", {kDataTypeNameScope}},                                                // 61
            {"DIC_F_VIEW_INSTANCE", {kContextOfItems}},                                             // 62
            {"MODEL_CLASS_EXTENSION", {kReferencedExternalItems, kDictionaryDefinition}},           // 63
            {"DEPENDENT_P_DET", {kIdentifiedBy}},                                                   // 64
            {"CLASS_EXTENSION_EXTERNAL_ITEM", {kContent}},                                          // 65
            {"DICTIONARY_ELEMENT", {kIdentifiedBy}},                                                // 66
            {"EXPLICIT_MODEL_CLASS_EXTENSION", {kReferencedExternalItems, kDictionaryDefinition}},  // 67
            {"TRANSLATED_EXTERNAL_CONTENT", {kConsistsOf}},                                         // 68
            {"DIALOGUE_RESOURCE", {kContent}},                                                      // 69
        };
    }();
    return blocks;
}

}  // namespace qel_test

#endif
