#include "U_RelViewLivroRegistrosEntSai.h"

#include <QDate>

#include "U_ModeloLivro.h"

namespace {

// The document's identification, left blank on its lines after the first. A value (the
// accounting value "mValContabil" among them) is the line's own and always prints.
const char* const kColunasDocumento[] = {"mDtEnt", "mEsp",     "mSer", "mNumero",
                                         "mDtDoc", "mCodEmit", "mUF"};

}  // namespace

QString TF_RelViewLivroRegistrosEntSai::NomeModelo(bool Entradas, int TipoAtividade) {
    return QStringLiteral("Rel_LivroRegistro") +
           (Entradas ? QStringLiteral("Entradas") : QStringLiteral("Saidas")) +
           (TipoAtividade != 0 ? QStringLiteral("Com") : QString()) + QStringLiteral(".fr3");
}

TF_RelViewLivroRegistrosEntSai::TF_RelViewLivroRegistrosEntSai(QObject* parent)
    : TClasseBasica(parent) {
    RPT_RegistrosEntSai.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_RegistrosEntSaiGetValue(Nome, Valor);
    };
    RPT_RegistrosEntSai.OnBeforePrint = [this](TBandaImpressa& b) {
        RPT_RegistrosEntSaiBeforePrint(b);
    };
    RPT_RegistrosEntSai.OnAfterPrint = [this](TBandaImpressa& b) {
        RPT_RegistrosEntSaiAfterPrint(b);
    };
}

void TF_RelViewLivroRegistrosEntSai::VincularDataSet(const QString& Nome,
                                                     const TClientDataSet* DataSet) {
    RPT_RegistrosEntSai.VincularDataSet(Nome, DataSet);
}

void TF_RelViewLivroRegistrosEntSai::RPT_RegistrosEntSaiGetValue(const QString& VarName,
                                                                 QVariant& Value) const {
    const TParamRelEnt& p = FParamRelEnt;
    if (VarName == QLatin1String("COMPETENCIA")) {
        const QDate d =
            QDate::fromString(QStringLiteral("01/") + p.COMPETENCIA, QStringLiteral("dd/MM/yyyy"));
        Value = d.isValid() ? QVariant(d) : QVariant(QStringLiteral("01/") + p.COMPETENCIA);
    } else if (VarName == QLatin1String("UF"))
        Value = p.UF;
    else if (VarName == QLatin1String("CFOP"))
        Value = p.CFOP;
    else if (VarName == QLatin1String("FORNECEDOR"))
        Value = p.FORNECEDOR;
    else if (VarName == QLatin1String("D1"))
        Value = p.D1;
    else if (VarName == QLatin1String("D2"))
        Value = p.D2;
    else if (VarName == QLatin1String("SIMPLES"))
        Value = p.SIMPLES;
    else if (VarName == QLatin1String("TIPOATIV"))
        Value = qint64(p.TIPOATIV);
    else if (VarName == QLatin1String("FOLHAINI"))
        Value = qint64(p.FOLHAINI);
    else if (VarName == QLatin1String("MOVIMENTACAO"))
        Value = qint64(p.MOVIMENTACAO);
}

bool TF_RelViewLivroRegistrosEntSai::Chave(TBandaImpressa& Banda, QString& Chave) {
    const TObjetoImpresso* data = Banda.Objeto(QStringLiteral("mDtEnt"));
    const TObjetoImpresso* numero = Banda.Objeto(QStringLiteral("mNumero"));
    if (data == nullptr || numero == nullptr)
        return false;
    Chave = data->Texto.trimmed() + numero->Texto.trimmed();
    return true;
}

void TF_RelViewLivroRegistrosEntSai::RPT_RegistrosEntSaiBeforePrint(TBandaImpressa& Banda) {
    try {
        if (!Chave(Banda, FLinhaAtual))
            return;
        // A line without a key keeps what the line before it showed.
        const bool visivel =
            FLinhaAtual.trimmed().isEmpty() ? FVisivel : FLinhaAtual != FLinhaAnterior;
        for (const char* nome : kColunasDocumento)
            if (TObjetoImpresso* o = Banda.Objeto(QString::fromLatin1(nome)))
                o->Visivel = visivel;
    } catch (...) {
        // Printing goes on with the line as the template gives it.
    }
}

void TF_RelViewLivroRegistrosEntSai::RPT_RegistrosEntSaiAfterPrint(TBandaImpressa& Banda) {
    QString chave;
    if (!Chave(Banda, chave))
        return;
    if (!chave.trimmed().isEmpty())
        FVisivel = chave != FLinhaAnterior;
    FLinhaAnterior = chave;
}

std::optional<TRelatorioPreparado> TF_RelViewLivroRegistrosEntSai::Preparar(
    const QString& NomeModelo) {
    if (!ModeloLivro::Carregar(RPT_RegistrosEntSai, NomeModelo, *this))
        return std::nullopt;
    return Diagramar();
}

TRelatorioPreparado TF_RelViewLivroRegistrosEntSai::Diagramar() {
    FLinhaAnterior.clear();
    FLinhaAtual.clear();
    FVisivel = true;
    return RPT_RegistrosEntSai.Preparar();
}
