/*
 * Manages the header of a taxpayer's accounting parameters together with its four child lists.
 * CriarObjetosFilhos makes the lists with this object as their parent, and the child rows read
 * their key and query filters from it. On saving, EfetuarPreValidacao checks the header's fields
 * and ProcessarFilhos passes the write or delete on to the lists. Both act according to
 * FTipoOperacao, which must therefore be set beforehand.
 */
#include "U_ParametroContabil.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ExercicioContabil.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_ParametroCFOP.h"
#include "U_ParametroContabilSQL.h"
#include "U_ParametroParticipante.h"
#include "U_ParametroResultadoFiscal.h"
#include "U_ParametroServico.h"
#include "U_VorstalException.h"

TParametroContabil::TParametroContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TParametroContabil::~TParametroContabil() = default;

void TParametroContabil::CriarObjetosFilhos() {
    // The child classes cast their parent to TParametroContabil, which is why this object itself
    // is passed. The pointers are overwritten without freeing what they held, so
    // DestruirObjetosFilhos has to come before a second call.
    fListaParticipante = new TListaFilhos(FConexaoServidor, nullptr,
                                          &TParametroParticipante::staticMetaObject, this, this);
    fListaCFOP =
        new TListaFilhos(FConexaoServidor, nullptr, &TParametroCFOP::staticMetaObject, this, this);
    fListaServico = new TListaFilhos(FConexaoServidor, nullptr,
                                     &TParametroServico::staticMetaObject, this, this);
    fResultadoFiscal = new TListaFilhos(FConexaoServidor, nullptr,
                                        &TParametroResultadoFiscal::staticMetaObject, this, this);
}

void TParametroContabil::DestruirObjetosFilhos() {
    // Goes over the addresses of the members rather than their values, so that each member itself
    // becomes null. A repeated call then deletes null pointers, which does nothing.
    for (TListaFilhos** lista :
         {&fListaParticipante, &fListaCFOP, &fListaServico, &fResultadoFiscal}) {
        delete *lista;
        *lista = nullptr;
    }
    TClasseNegocio::DestruirObjetosFilhos();
}

QString TParametroContabil::SQLListaCadastro() {
    // Filters by taxpayer and licence but not by year, so one taxpayer's headers of different
    // years are listed together, in no guaranteed order.
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_EXERCICIO, A.DTA_VIGENCIA, A.DES_DESCRICAO, "
               "A.DTA_CADASTRO from tab_parametro_contabil A where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("A"));
}

void TParametroContabil::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    for (const char* coluna :
         {"cod_fcontribuinte", "cod_exercicio", "dta_vigencia", "des_descricao"}) {
        const QString nome = QString::fromLatin1(coluna);
        // A column absent from the data set is skipped and its attribute keeps its earlier value.
        if (TField* f = DataSet->FindField(nome))
            SetarValorAtributo(nome, f->Value());
    }
}

void TParametroContabil::ProcessarFilhos() {
    if (FTipoOperacao == toBrowser)
        return;
    if (FTipoOperacao == toExclusao) {
        // Null lists are skipped here and in the writing loop, so the method also works when the
        // lists have not been created.
        for (TListaFilhos* lista :
             {fListaParticipante, fListaCFOP, fListaServico, fResultadoFiscal})
            if (lista != nullptr)
                lista->ExcluirFilhos();
        return;
    }
    // A child row refused by its checks comes wrapped in the child's own validation alert: its
    // text goes on as the header's, so the header's save shows it as its detail.
    try {
        // The first list that raises ends the loop: if a CFOP row is refused, the service,
        // fiscal-result and participant lists are not reached.
        for (TListaFilhos* lista :
             {fListaCFOP, fListaServico, fResultadoFiscal, fListaParticipante})
            if (lista != nullptr)
                lista->GravarFilhos();
    } catch (const EVorstalAlert& e) {
        // Without a detail text the same exception goes on, with its type and contents intact.
        if (e.Message2.isEmpty())
            throw;
        throw EVorstalAlert(e.Message2);
    }
}

void TParametroContabil::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // The checks stop at the first failure, so one message appears at a time. Text made only of
    // blanks counts as empty.
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Contribuinte é de preenchimento obrigatório !"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é de preenchimento obrigatório !"));
    if (des_descricao.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("A Descrição é de preenchimento obrigatório !"));
}

QString TParametroContabil::RetornarDescCampo(const QString& NomeCampo) {
    return ParametroContabilSQL::Descricao({{"COD_FCONTRIBUINTE", "Contribuinte"},
                                            {"COD_EXERCICIO", "Exercício"},
                                            {"DTA_VIGENCIA", "Data Vigência"},
                                            {"DES_DESCRICAO", "Descrição"},
                                            {"DTA_CADASTRO", "Data Cadastro"}},
                                           NomeCampo);
}

void TParametroContabil::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    // Works by inclusion: a column added to SQLListaCadastro stays hidden until it is named here.
    ParametroContabilSQL::Mostrar(
        Campo, n == QLatin1String("COD_EXERCICIO") || n == QLatin1String("DTA_VIGENCIA") ||
                   n == QLatin1String("DES_DESCRICAO") || n == QLatin1String("DTA_CADASTRO"));
}

qint64 TParametroContabil::PegarUltimoExercicioContabil(const QString& Contribuinte, qint64 Ano) {
    return TExercicioContabil::PegarExercicioPeloAno(Contribuinte, Ano, FConexaoServidor);
}
