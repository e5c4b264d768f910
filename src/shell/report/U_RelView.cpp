/*
 * Keeps the table of list reports and drives one report from its name to its prepared pages or
 * exported files. Criar looks the name up and builds a view around a copy of the definition, with
 * a data object made through the definition's meta-object. The caller then fills the header, binds
 * the list with VincularDados, loads the template and calls Preparar, whose result goes to
 * Exportar. The list dataset and ParamRelatorio are read during Preparar, so both must be ready
 * before it.
 */
#include "U_RelView.h"

#include <QFileInfo>
#include <QMetaObject>
#include <deque>

#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_RelCFOP.h"
#include "U_RelEnquadramentoIPI.h"
#include "U_RelGenero.h"
#include "U_RelModeloNF.h"
#include "U_RelPais.h"
#include "U_RelTIPI.h"
#include "U_RelUF.h"
#include "U_RelUndMedida.h"
#include "U_RelUsuario.h"
#include "U_VorstalException.h"

namespace {

// Built on the first call and constant afterwards, so the pointers Definicao returns into it stay
// valid.
const std::vector<TDefinicaoRelView>& Definicoes() {
    static const std::vector<TDefinicaoRelView> definicoes = [] {
        const QList<TFormatoExportacao> todos = ExportacaoRelatorio::Todos();
        // UF is the one built-in report that gets this shorter list, so Exportar raises for it
        // when asked for fexTexto.
        QList<TFormatoExportacao> semTexto = todos;
        semTexto.removeAll(fexTexto);
        return std::vector<TDefinicaoRelView>{
            {QStringLiteral("CFOP"), &U_RelCFOP::TCFOP::staticMetaObject, todos, {}},
            {QStringLiteral("UF"), &U_RelUF::TUF::staticMetaObject, semTexto, {}},
            {QStringLiteral("ModeloNF"), &U_RelModeloNF::TModeloNF::staticMetaObject, todos, {}},
            {QStringLiteral("UndMedida"), &U_RelUndMedida::TUndMedida::staticMetaObject, todos, {}},
            {QStringLiteral("Genero"), &U_RelGenero::TGenero::staticMetaObject, todos, {}},
            {QStringLiteral("Pais"), &U_RelPais::TPais::staticMetaObject, todos, {}},
            {QStringLiteral("EnquadramentoIPI"),
             &U_RelEnquadramentoIPI::TEnquadramentoIPI::staticMetaObject,
             todos,
             {}},
            {QStringLiteral("TIPI"), &U_RelTIPI::TTIPI::staticMetaObject, todos, {}},
            // The password digest is a credential: no printout or export ever carries it.
            {QStringLiteral("Usuario"),
             &U_RelUsuario::TUsuario::staticMetaObject,
             todos,
             {QStringLiteral("SNH_USUARIO")}},
        };
    }();
    return definicoes;
}

// The list reports registered by the areas' windows (a deque keeps the definitions where they
// are while more are added).
std::deque<TDefinicaoRelView>& Registrados() {
    static std::deque<TDefinicaoRelView> registrados;
    return registrados;
}

// The constructor and VincularDados both bind the header under this name; binding goes by name, so
// the second call replaces the first entry.
const QString kDataSetCabecalho = QStringLiteral("RDS_DadosContribuinte");

}  // namespace

// Expects the bare report name: Definicao strips the "TF_RelView" prefix from what it is asked
// for, so an entry registered with the prefix would not be found under its own name.
void TF_RelView::Registrar(const QString& nome, const QMetaObject* classeDados,
                           const QList<TFormatoExportacao>& exportacoes,
                           const QStringList& camposOcultos) {
    for (TDefinicaoRelView& d : Registrados())
        if (d.Nome.compare(nome, Qt::CaseInsensitive) == 0) {
            // Overwritten in place, so a pointer from Definicao now shows the new values, while
            // views already created keep their own copy.
            d = TDefinicaoRelView{nome, classeDados, exportacoes, camposOcultos};
            return;
        }
    Registrados().push_back(TDefinicaoRelView{nome, classeDados, exportacoes, camposOcultos});
}

const TDefinicaoRelView* TF_RelView::Definicao(const QString& nome) {
    QString n = nome.trimmed();
    // The prefix is 10 characters long: " tf_relviewcfop " is trimmed, loses them and matches
    // "CFOP" through "cfop".
    if (n.startsWith(QLatin1String("TF_RelView"), Qt::CaseInsensitive))
        n = n.mid(10);
    // The built-in table is searched first, which is why registering one of its names does not
    // change what this returns.
    for (const TDefinicaoRelView& d : Definicoes())
        if (d.Nome.compare(n, Qt::CaseInsensitive) == 0)
            return &d;
    for (const TDefinicaoRelView& d : Registrados())
        if (d.Nome.compare(n, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Built-in reports come first in table order, then the registered ones in the order they were
// first added; replacing a definition keeps its place.
QStringList TF_RelView::NomesRegistrados() {
    QStringList nomes;
    for (const TDefinicaoRelView& d : Definicoes())
        nomes << QStringLiteral("TF_RelView") + d.Nome;
    for (const TDefinicaoRelView& d : Registrados())
        nomes << QStringLiteral("TF_RelView") + d.Nome;
    return nomes;
}

// Follows the order of NomesRegistrados, so the same index means the same report in both lists
// unless a registration falls between the calls.
QStringList TF_RelView::Relatorios() {
    QStringList nomes;
    for (const TDefinicaoRelView& d : Definicoes())
        nomes << d.Nome;
    for (const TDefinicaoRelView& d : Registrados())
        nomes << d.Nome;
    return nomes;
}

std::unique_ptr<TF_RelView> TF_RelView::Criar(const QString& nome, TConexaoServidor* conexao,
                                              QObject* parent) {
    const TDefinicaoRelView* d = Definicao(nome);
    if (d == nullptr)
        throw EVorstalError(QStringLiteral("Relatório \"%1\" não registrado.").arg(nome));
    // Uses new directly because the constructor is private and std::make_unique could not reach
    // it.
    return std::unique_ptr<TF_RelView>(new TF_RelView(*d, conexao, parent));
}

TF_RelView::TF_RelView(const TDefinicaoRelView& definicao, TConexaoServidor* conexao,
                       QObject* parent)
    : TClasseBasica(parent),
      definicao_(definicao),
      rpt_(std::make_unique<TRelatorio>()),
      cdsDadosContribuinte_(std::make_unique<TClientDataSet>()) {
    setObjectName(NomeClasse());
    cdsDadosContribuinte_->setObjectName(QStringLiteral("CDS_DadosContribuinte"));
    // newInstance looks for a Q_INVOKABLE constructor that takes the connection and returns null
    // when none matches. No parent is passed, which leaves objetoNegocio_ as the only owner.
    QObject* objeto = definicao.ClasseDados->newInstance(Q_ARG(TConexaoServidor*, conexao));
    auto* dados = qobject_cast<TRelDadosContribuinte*>(objeto);
    // Covers both failures, no object created and an object of another class; deleting a null
    // pointer does nothing.
    if (dados == nullptr) {
        delete objeto;
        throw EVorstalError(QStringLiteral("A classe de dados do relatório %1 não pôde ser "
                                           "criada.")
                                .arg(definicao.Nome));
    }
    objetoNegocio_.reset(dados);
    if (DM_Dados != nullptr)
        NomeUsuario = DM_Dados->DadosLogin.nome_usuario;
    // The handler captures this, which holds because the view owns rpt_ and a QObject cannot be
    // copied or moved.
    rpt_->OnGetValue = [this](const QString& VarName, QVariant& Value) {
        RPT_GetValue(VarName, Value);
    };
    rpt_->VincularDataSet(kDataSetCabecalho, cdsDadosContribuinte_.get());
}

// Defined here because the header only forward-declares TClientDataSet and TRelDadosContribuinte,
// and the unique_ptr members need the full types to delete them.
TF_RelView::~TF_RelView() = default;

void TF_RelView::CarregarDadosContribuinte(const QString& CodContribuinte) {
    // The same code goes in twice: taxpayer 12 asks for establishment 12. The mask follows the
    // load because it is set on a field looked up in the dataset.
    objetoNegocio_->CarregarDadosContribuinte(cdsDadosContribuinte_.get(), CodContribuinte,
                                              CodContribuinte);
    AplicarMascaraCabecalho();
}

void TF_RelView::AplicarMascaraCabecalho() {
    if (TField* campo = cdsDadosContribuinte_->FindField(QStringLiteral("COD_FESTABELECIMENTO")))
        campo->SetEditMask(FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
}

void TF_RelView::VincularDados(const TClientDataSet* CDS_Dados) {
    rpt_->VincularDataSet(kDataSetCabecalho, cdsDadosContribuinte_.get());
    // The report keeps the bare pointer, so CDS_Dados must stay alive until the last Preparar that
    // uses it. The hidden columns travel with this binding, which is how SNH_USUARIO stays off the
    // users list.
    rpt_->VincularDataSet(NomeDataSet(), CDS_Dados, definicao_.CamposOcultos);
}

QString TF_RelView::CaminhoModelo() const {
    // The pieces are joined as they are, so the folder must end in a separator. For CFOP the path
    // ends in "Relatorios/Brisena/Rel_CFOP.fr3".
    return Aplicacao::Pasta() + QStringLiteral("Relatorios/Brisena/") + NomeModelo();
}

bool TF_RelView::CarregarModelo() {
    const QString caminho = CaminhoModelo();
    if (!QFileInfo::exists(caminho)) {
        GravarLog(tlAlerta,
                  QStringLiteral("[%1] Modelo de relatório não encontrado: %2")
                      .arg(NomeClasse(), caminho),
                  true);
        // Leaves before touching rpt_: a template loaded earlier stays in place, and with none
        // loaded Preparar raises.
        return false;
    }
    rpt_->LoadFromFile(caminho);
    return true;
}

TRelatorioPreparado TF_RelView::Preparar() const {
    return rpt_->Preparar();
}

QStringList TF_RelView::Exportar(const TRelatorioPreparado& relatorio, TFormatoExportacao formato,
                                 const QString& arquivo, const TOpcoesExportacao& opcoes) const {
    // Checked before the exporter runs, so a refused format writes nothing.
    if (!OfereceExportacao(formato))
        throw EVorstalError(QStringLiteral("O relatório %1 não oferece exportação em %2.")
                                .arg(definicao_.Nome, ExportacaoRelatorio::NomeFormato(formato)));
    return ExportacaoRelatorio::Exportar(relatorio, formato, arquivo, opcoes);
}

// Reads ParamRelatorio and NomeUsuario at each call, so a change made between two Preparar calls
// shows in the second.
void TF_RelView::RPT_GetValue(const QString& VarName, QVariant& Value) const {
    if (VarName.compare(QLatin1String("NOM_USUARIO"), Qt::CaseInsensitive) == 0)
        Value = NomeUsuario;
    else if (VarName.compare(QLatin1String("NUM_FOLHA"), Qt::CaseInsensitive) == 0)
        Value = qint64(ParamRelatorio.NUM_FOLHA);
    else if (VarName.compare(QLatin1String("DTA_EMISSAO"), Qt::CaseInsensitive) == 0)
        Value = ParamRelatorio.DTA_EMISSAO;
}
