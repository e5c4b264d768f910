#include "U_LayOutNFSGravacao.h"

#include <QMetaProperty>

#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace {

const QString kMarcaLinhaImportacao = QStringLiteral("---> Erro Importação Linha Nº ");

}  // namespace

TLayOutNFSGravacao::TLayOutNFSGravacao(TClasseObjeto Classe, const QStringList& Colunas,
                                       QObject* parent)
    : TLayoutBase(parent), FColunas(Colunas) {
    SetClasseObjeto(Classe);
    SetGravarLote(false);
}

void TLayOutNFSGravacao::NovaExecucao() {
    TLayoutBase::NovaExecucao();
    FRecusadas.clear();
}

void TLayOutNFSGravacao::TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) {
    FRecusadas.insert(Linha);
    TClasseNegocio* o = FObjetoNegocio.get();
    // A refusal raised by the class's own insert already reads as an import line's and is in
    // the day's import error file; any other is given that text and written there, as the
    // class's insert does in import mode.
    if (o == nullptr || Linha <= 0 || Mensagem1.contains(kMarcaLinhaImportacao)) {
        TLayoutBase::TratarErro(Mensagem1, Mensagem2, Linha);
        return;
    }
    o->Setlog_linha_arquivo(Linha);
    const QString texto =
        o->RegistrarRecusaImportacao(EVorstalException(Mensagem1, Mensagem2), !Mensagem2.isEmpty());
    TLayoutBase::TratarErro(texto, QString(), Linha);
}

void TLayOutNFSGravacao::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    const QMetaObject* classe = ClasseObjeto();
    int idx = 0;
    for (const QString& coluna : FColunas) {
        const QString nome = coluna.toUpper();
        // The tenant is the layout's own.
        if (nome == QLatin1String("CNPJ_LICENCA"))
            continue;
        TTipoCampoLayout tipo = tclDouble;
        const int p = classe != nullptr ? classe->indexOfProperty(coluna.toLower().toLatin1()) : -1;
        if (p >= 0) {
            const QMetaType t = classe->property(p).metaType();
            if (t == QMetaType::fromType<QString>())
                tipo = tclString;
            else if (t == QMetaType::fromType<qint64>() || t == QMetaType::fromType<int>())
                tipo = tclInteger;
            else if (t == QMetaType::fromType<TDateTime>())
                tipo = tclDate;
        }
        AdicionarCampo(++idx, nome, nome, tipo, tipo == tclString ? 2048 : 20,
                       tipo == tclDouble ? 4 : 0, 0, 0, QString(), false, QString(), opDireita,
                       false);
    }
}
