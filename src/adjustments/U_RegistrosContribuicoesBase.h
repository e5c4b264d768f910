#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>

class TClasseNegocioEscrita;
class TClientDataSet;
class TConexaoServidor;
class TField;

// What the period-bound registers of the EFD Contribuições blocks F and 1 do alike: the empty
// date, the period guard of the contributions book, the taxpayer's list of the logged tenant,
// column captions and formats, and the integration insert of a dataset row.
namespace RegistrosContribuicoes {

inline const QString kPeriodoFechado = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

// No date: none given, or the zero date of the old stored files (31/12/1899) or earlier.
bool DataVazia(const QDate& Data);

// Loads the period flags of the date and raises kPeriodoFechado when the contributions book of
// the taxpayer is computed or closed there.
void ValidarPeriodo(TClasseNegocioEscrita& Objeto, const QString& Contribuinte,
                    const QString& Estabelecimento, const QDate& Data);

// select * from Tabela of the taxpayer, of the logged tenant.
QString SQLLista(const QString& Tabela, const QString& Contribuinte);

struct TCaption {
    const char* Campo;
    const char* Descricao;
};
// The caption of NomeCampo in Captions (case aside); otherwise the name upper-cased when
// NomeQuandoAusente, else empty.
QString Caption(std::initializer_list<TCaption> Captions, const QString& NomeCampo,
                bool NomeQuandoAusente);

// Display format "#,##0.00" (and edit format "0.00" when ComEdicao) on the named amount fields.
void FormatarValores(TField* Campo, std::initializer_list<const char*> Campos, bool ComEdicao);

// How a value enters the integration insert: text quoted, date literal (empty gives null),
// amount with 2 decimals, integer as it stands.
enum class TTipoValor { Texto, Data, Valor, Inteiro };
struct TColunaIntegracao {
    const char* Campo;
    TTipoValor Tipo;
};
// Cabecalho (the statement up to and including "VALUES  (") with the row's values separated by
// ", " and " )".
QString InsercaoIntegracao(const TConexaoServidor& Conexao, const QString& Cabecalho,
                           TClientDataSet* DataSet,
                           std::initializer_list<TColunaIntegracao> Colunas);

}  // namespace RegistrosContribuicoes
