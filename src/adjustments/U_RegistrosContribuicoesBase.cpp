/*
 * Shared helpers for the register classes: one group guards dates and the open period, another
 * supplies captions and number formats for dataset fields, and InsercaoIntegracao turns a dataset
 * row into an insert statement. They keep no state; what they need comes in as arguments, and
 * ValidarPeriodo changes the object it is given by loading its period flags.
 */
#include "U_RegistrosContribuicoesBase.h"

#include <QStringList>

#include "U_AjusteApuracao.h"
#include "U_ClasseNegocioEscrita.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace RegistrosContribuicoes {

bool DataVazia(const QDate& Data) {
    // 31/12/1899 still counts as empty, 01/01/1900 is the first real date.
    return !Data.isValid() || Data <= QDate(1899, 12, 31);
}

void ValidarPeriodo(TClasseNegocioEscrita& Objeto, const QString& Contribuinte,
                    const QString& Estabelecimento, const QDate& Data) {
    // The load has to come first: flgEscreveContrib is asked about the period just loaded.
    Objeto.CarregaEscrita(Contribuinte, Estabelecimento, Data);
    if (!Objeto.flgEscreveContrib())
        throw EVorstalError(kPeriodoFechado);
}

QString SQLLista(const QString& Tabela, const QString& Contribuinte) {
    return AjusteApuracao::SQLLista(Tabela, Contribuinte);
}

QString Caption(std::initializer_list<TCaption> Captions, const QString& NomeCampo,
                bool NomeQuandoAusente) {
    for (const TCaption& c : Captions)
        if (NomeCampo.compare(QLatin1String(c.Campo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.Descricao);
    return NomeQuandoAusente ? NomeCampo.toUpper() : QString();
}

void FormatarValores(TField* Campo, std::initializer_list<const char*> Campos, bool ComEdicao) {
    if (Campo == nullptr)
        return;
    for (const char* c : Campos)
        if (Campo->FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) {
            Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
            if (ComEdicao)
                Campo->SetEditFormat(QStringLiteral("0.00"));
        }
}

QString InsercaoIntegracao(const TConexaoServidor& Conexao, const QString& Cabecalho,
                           TClientDataSet* DataSet,
                           std::initializer_list<TColunaIntegracao> Colunas) {
    QStringList valores;
    for (const TColunaIntegracao& c : Colunas) {
        // A null dataset, an absent column and a null value are treated alike, so a partial row
        // still gives a full list of values.
        const TField* f = DataSet != nullptr ? DataSet->FindField(QLatin1String(c.Campo)) : nullptr;
        const bool nulo = f == nullptr || f->IsNull();
        switch (c.Tipo) {
            case TTipoValor::Texto:
                valores << TConexaoServidor::Texto(nulo ? QString() : f->AsString());
                break;
            case TTipoValor::Data:
                valores << (nulo || DataVazia(f->AsDate()) ? QStringLiteral("null")
                                                           : Conexao.DataToSQL(f->AsDate()));
                break;
            case TTipoValor::Valor:
                // QString::number ignores the locale, so the decimal mark is a point as SQL needs:
                // 12.5 gives 12.50, and null gives 0.00 rather than null.
                valores << QString::number(nulo ? 0.0 : f->AsFloat(), 'f', 2);
                break;
            case TTipoValor::Inteiro:
                valores << (nulo ? QStringLiteral("null") : QString::number(f->AsInteger()));
                break;
        }
    }
    return Cabecalho + valores.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

}  // namespace RegistrosContribuicoes
