#pragma once
// How objects.definition holds typed definitions: one JSON object per object, other objects
// named by their IDs (GUID texts). Every key may be left out.
//
// Any object:
//   "propertySets": { "<set name>": { "<property name>": value, ... }, ... }
//   "prompts": [ "<prompt ID>", ... ]                       the prompts the object asks
// Metric (type 4):
//   "metricKind": 3, "formula": "Sum(Revenue)", "condition": "<filter ID>",
//   "levels": [ { "unit": -4 | -5 | n, "target": "<ID>", "prompt": "<prompt ID>",
//                 "filtering": 1, "grouping": 1, "standardGrouping": true,
//                 "transformation": "<ID>" }, ... ]
// Filter (type 1):  "expression": "Year = 2024"
// Prompt (type 10): "title": "...", "displayDescription": "...", "requiredFlag": 15
// Attribute (type 12):
//   "lookup": [ { "table": "<table ID>", "text": "REGION_ID" }, ... ]
//   "forms": [ { "name": "ID", "hidden": false, "expression": { "table": "<ID>", "text": "..." } }
//            | { "name": "DESC", "expressions": [ { "label": "...", "table": "<ID>", "text": "..." } ] } ]
//   "children": [ { "attribute": "<ID>", "relationType": 2, "table": "<ID>" } ]   absent: no collection
//   "parents": [ "<attribute ID>", ... ]                                           absent: no collection
// Fact (type 13):   "tables": [ "<table ID>", ... ], "expression": "REVENUE_AMT"
