#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class TField;

// The pieces of a template text: literal text and [expressions]. An expression is a field
// reference (RDS_CFOP."COD_FCFOP"), a variable the program answers (NOM_USUARIO) or a variable of
// the engine, whose name ends in "#" (PAGINA#), or the sum of a field, SOMA(RDS_X."CAMPO"). After
// "|" comes the value's format
// ([RDS_TIPI."ALQ_IPI"|#,##0.0000]). "[[" writes a "[".

enum class TVariavelSistema { Nenhuma, Pagina, TotalPaginas, Linha, Data, Hora };

struct TTrechoTexto {
    enum TTipo { Literal, Campo, Variavel, Sistema };
    TTipo Tipo = Literal;
    QString Texto;    // Literal: the text; Campo: the field's name; Variavel: the name
    QString DataSet;  // Campo: the dataset's name
    QString Formato;  // empty: the object's format, else the value's own text
    TVariavelSistema VarSistema = TVariavelSistema::Nenhuma;
    // Campo written as SOMA(RDS_X."CAMPO"): the sum of the field over the rows printed.
    bool Soma = false;
};

namespace ExpressaoRelatorio {

// Splits a template text; raises EVorstalError for an unclosed bracket, an empty expression or an
// unknown engine variable.
std::vector<TTrechoTexto> Analisar(const QString& texto);

// A value as text: numbers through FormatFloat (FormatCurr for Currency), dates through
// FormatDateTime and texts through the edit mask, when `formato` is not empty; otherwise the
// field's display text (with its display format and edit mask) when a field is given, else the
// Brazilian plain text (dd/mm/yyyy, decimal comma). A null prints empty.
QString Formatar(const QVariant& valor, const QString& formato, const TField* campo);

}  // namespace ExpressaoRelatorio
