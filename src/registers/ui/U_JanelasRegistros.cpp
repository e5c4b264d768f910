/*
 * Fills three registries in one call: the cadastre windows under their class names, the list
 * reports under short names, and the business classes behind integration-log rows under numbers.
 * Nothing is opened here; each registration only ties a key to a type or a creating function. The
 * call therefore has to come before a window, report or log row is looked up by its key.
 */
#include "U_JanelasRegistros.h"

#include "U_CadContabilista.h"
#include "U_CadContribuinte.h"
#include "U_CadEstabelecimento.h"
#include "U_CadParticipante.h"
#include "U_CadPercDifAl.h"
#include "U_CadProduto.h"
#include "U_Estabelecimento.h"
#include "U_ExportacaoRelatorio.h"
#include "U_GTIN.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroJanelas.h"
#include "U_RelContabilista.h"
#include "U_RelContribuinte.h"
#include "U_RelEstabelecimento.h"
#include "U_RelMunicipio.h"
#include "U_RelParticipante.h"
#include "U_RelProduto.h"
#include "U_RelSistema.h"
#include "U_RelView.h"

void RegistrarJanelasRegistros() {
    // The key is plain text that repeats the class name. The compiler does not tie the two
    // together, so renaming a window class means changing both, along with whatever looks it up by
    // that text.
    RegistroJanelas::RegistrarCriada<TF_CadPercDifAl>(QStringLiteral("TF_CadPercDifAl"));
    RegistroJanelas::RegistrarCriada<TF_CadContabilista>(QStringLiteral("TF_CadContabilista"));
    RegistroJanelas::RegistrarCriada<TF_CadParticipante>(QStringLiteral("TF_CadParticipante"));
    RegistroJanelas::RegistrarCriada<TF_CadProduto>(QStringLiteral("TF_CadProduto"));
    RegistroJanelas::RegistrarCriada<TF_CadContribuinte>(QStringLiteral("TF_CadContribuinte"));
    RegistroJanelas::RegistrarCriada<TF_CadEstabelecimento>(
        QStringLiteral("TF_CadEstabelecimento"));
    // The class is passed as its meta-object, not as an instance. Its Q_INVOKABLE constructor,
    // taking a connection and a parent, is what allows a report object to be created from that
    // meta-object at run time.
    TF_RelView::Registrar(QStringLiteral("Contribuinte"),
                          &U_RelContribuinte::TContribuinte::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("Estabelecimento"),
                          &U_RelEstabelecimento::TEstabelecimento::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    // The register lists of the code and partner tables; the municipality and source-system
    // windows belong to the code tables but print here, beside the other registers.
    TF_RelView::Registrar(QStringLiteral("Participante"),
                          &U_RelParticipante::TParticipante::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("Municipio"),
                          &U_RelMunicipio::TMunicipio::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("Sistema"), &U_RelSistema::TSistema::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("Produto"), &U_RelProduto::TProduto::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    TF_RelView::Registrar(QStringLiteral("Contabilista"),
                          &U_RelContabilista::TContabilista::staticMetaObject,
                          ExportacaoRelatorio::Todos());
    // The classes that re-save the integration log's rows.
    RegistroClassesLog::RegistrarClasse<TEstabelecimento>(201);
    // Unqualified, this is the business class, not the report class
    // U_RelParticipante::TParticipante registered above. A using-directive for the report
    // namespace would make the name ambiguous.
    RegistroClassesLog::RegistrarClasse<TParticipante>(301);
    RegistroClassesLog::RegistrarClasse<TProduto>(401);
    // GTIN rows re-saved from the log are checked as the import checks them.
    RegistroClassesLog::Registrar(402, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        // The object comes from a factory taking two arguments, hence a lambda; its declared
        // return type converts the result to the base-class pointer.
        return TGTIN::Create(c, nullptr);
    });
}
