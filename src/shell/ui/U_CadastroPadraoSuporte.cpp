#include "U_CadastroPadraoSuporte.h"

#include <QDesktopServices>
#include <QHash>
#include <QMetaObject>
#include <QMetaProperty>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <memory>
#include <vector>

#include "U_ArquivoIni.h"
#include "U_ChavesIni.h"
#include "U_ClasseBasica.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"

namespace CadastroPadraoSuporte {

namespace {

int IndicePropriedade(const QMetaObject* mo, const QString& nome) {
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (QString::fromLatin1(mo->property(i).name()).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The index of a class's "DataField" property (any case), -1 without one: looked up once per
// class, the walks over a window's controls ask it of every control on every call.
int IndiceDataField(const QMetaObject* mo) {
    static QHash<const QMetaObject*, int> indices;
    const auto it = indices.constFind(mo);
    if (it != indices.constEnd())
        return *it;
    const int i = IndicePropriedade(mo, QStringLiteral("datafield"));
    indices.insert(mo, i);
    return i;
}

}  // namespace

QVariant LerPropriedadeComponente(const QString& nome, QObject* componente, TClasseBasica* log) {
    if (componente != nullptr) {
        const QMetaObject* mo = componente->metaObject();
        const int i = IndicePropriedade(mo, nome.toLower());
        if (i >= 0)
            return mo->property(i).read(componente);
    }
    if (log != nullptr)
        log->GravarLog(tlAlerta,
                       QStringLiteral("[Cadastro Padrão] O atributo (\"") + nome +
                           QStringLiteral("\") não foi encontrado."),
                       false);
    return QVariant();
}

bool CampoNaLista(const QString& campo, const QString& lista) {
    if (campo.isEmpty())
        return false;
    return lista.contains(campo + QLatin1Char(';'), Qt::CaseInsensitive);
}

void HabilitarControlesVinculados(QWidget* raiz, TClientDataSet* ds, const QString& campos,
                                  bool habilitar, bool limpar) {
    if (ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit) || campos.isEmpty())
        return;
    ParaCadaControleVinculado(raiz, [ds, &campos, habilitar, limpar](QWidget* w, const QString& c) {
        if (!CampoNaLista(c, campos))
            return;
        w->setEnabled(habilitar);
        if (limpar)
            ds->FieldByName(c)->Clear();
    });
}

void ParaCadaControleVinculado(QWidget* raiz,
                               const std::function<void(QWidget*, const QString&)>& acao) {
    if (raiz == nullptr)
        return;
    const QList<QWidget*> controles = raiz->findChildren<QWidget*>();
    for (QWidget* w : controles) {
        try {
            const QMetaObject* mo = w->metaObject();
            const int i = IndiceDataField(mo);
            if (i < 0)
                continue;
            const QString campo = mo->property(i).read(w).toString();
            if (auto* lookup = qobject_cast<TLookupComboVorstal*>(w)) {
                try {
                    lookup->RecarregarListaEdicao();
                } catch (...) {
                    // A lookup that cannot reload keeps its list; the walk goes on.
                }
            }
            acao(w, campo);
        } catch (...) {
            // An error on one control must not stop the walk.
        }
    }
}

void EsquecerListasEdicao(QWidget* raiz) {
    if (raiz == nullptr)
        return;
    for (TLookupComboVorstal* lookup : raiz->findChildren<TLookupComboVorstal*>())
        lookup->EsquecerListaEdicao();
}

void CarregarListasEdicao(QWidget* raiz) {
    if (raiz == nullptr)
        return;
    struct TPendente {
        TLookupComboVorstal* Combo;
        QString SQL;
    };
    QHash<TConexaoServidor*, QList<TPendente>> porConexao;
    for (TLookupComboVorstal* lookup : raiz->findChildren<TLookupComboVorstal*>()) {
        TConexaoServidor* conexao =
            lookup->ZQConector() ? lookup->ZQConector()->ConexaoServidor() : nullptr;
        if (conexao == nullptr)
            continue;
        try {
            const QString sql = lookup->SQLListaEdicao();
            if (!sql.isEmpty())
                porConexao[conexao].append({lookup, sql});
        } catch (...) {
            // Its own reload will meet the error, as it did.
        }
    }
    for (auto it = porConexao.begin(); it != porConexao.end(); ++it) {
        const QList<TPendente>& pendentes = it.value();
        if (pendentes.size() < 2)
            continue;
        QStringList sqls;
        std::vector<std::unique_ptr<TClientDataSet>> linhas;
        std::vector<TClientDataSet*> destinos;
        for (const TPendente& p : pendentes) {
            sqls << p.SQL;
            linhas.push_back(std::make_unique<TClientDataSet>());
            destinos.push_back(linhas.back().get());
        }
        try {
            it.key()->AbrirSQLs(sqls, destinos);
        } catch (...) {
            continue;
        }
        for (qsizetype i = 0; i < pendentes.size(); ++i)
            pendentes.at(i).Combo->AssumirListaEdicao(pendentes.at(i).SQL, *linhas[std::size_t(i)]);
    }
}

void MostrarExcecaoAtual() {
    FuncoesVisuais::MostrarExcecao(std::current_exception());
}

QString EnderecoAjudaOnline() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return QString();
    return ChavesIni::Ler(DM_Dados->ArquivoIni()->ArquivoCompleto(), QStringLiteral("OPCOES"),
                          QStringLiteral("AJUDAONLINE"));
}

void AbrirAjudaOnline(const QString& contexto) {
    const QString base = EnderecoAjudaOnline();
    if (base.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(base + contexto + QLatin1Char('/')));
}

void AlertaAjusteData(TConexaoServidor* conexao, quint32 milisec) {
    FuncoesVisuais::AlertaAjusteData(conexao, milisec);
}

}  // namespace CadastroPadraoSuporte
