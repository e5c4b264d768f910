#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The operation a business object or a register window is carrying out.
enum TTipoOperacao {
    toInclusao,
    toAlteracao,
    toPesquisa,
    toExclusao,
    toBrowser,
    toPreview,
    toFiltro,
    toImportar1,
    toImportar2
};

// The kind of a table column, as the structure's TIPO code names it.
enum TTipoAtributo { taString, taFloat, taInteger, taDate, taDateTime, taMemo, taImage };

// One column on its way into a statement: what the per-column hook of a business class sees and
// may change before the column becomes SQL.
struct TRecAtributo {
    QString NomeCampo;  // the column's name, upper case
    TTipoAtributo TipoAtributo = taString;
    TTipoOperacao Tipoperacao = toInclusao;
    QVariant ValorAnterior;  // null at the start; equal to ValorAtual leaves the column out
    QVariant ValorAtual;
    bool DesconsiderarCampo = false;  // true leaves the column out of the statement
    bool ChavePrimaria = false;       // the column belongs to the primary key
    int Escala = -1;  // decimals of a numeric column, as the catalogue gives them (-1: none)
};

Q_DECLARE_METATYPE(TTipoOperacao)
