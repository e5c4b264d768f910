#pragma once

// The kinds a saved list filter is made of: how a criterion joins the previous ones, how it
// compares its column, and the direction of an ordering column.

// Conjunction of a criterion: code "1" AND, "2" OR.
enum TOperadorLogico { olAnd, olOr };

// Comparison of a criterion, codes "00" to "11" in this order.
enum TOperadorRelacional {
    orIgual,
    orDiferente,
    orMaiorQ,
    orMenorQ,
    orMaiorOuIgual,
    orMenorOuIgual,
    orEntreValores,
    orComecarCom,
    orTerminarCom,
    orContem,
    orIgualaNulo,
    orDiferentedeNulo
};

// Direction of an ordering column: code "0" ascending, "1" descending.
enum TOrdemConsulta { ocAsc, ocDesc };
