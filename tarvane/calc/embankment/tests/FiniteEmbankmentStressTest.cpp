// Vertical stress under finite embankments against the elastic (Boussinesq) integral of the fill's
// weight over its shape, worked out apart from the program's panels: the fill as a stack of horizontal
// rectangles, each by Newmark's corner formula, integrated over the height (tests/working/
// finite_stress_reference.py, scipy quad at 1e-13, small corner sums with 45 digits; checked against a
// direct double integral and against Flamant's plane strain). Every stress is held to 1e-9 of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tarvane/model/Remblai.h"

namespace {

// A symmetric embankment without berm: crest b x l, height H, fill 20 kN/m3, every slope of the type
// given (0: 2/1, 2: 3/1).
CRemblai Crest(double b, double l, double H, int slope)
{
    CRemblai r;
    r.bInfini = false;
    r.bSymetrique = true;
    r.dLargeurCrete = b;
    r.dLongueurCrete = l;
    r.dHauteur = H;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, slope};
    return r;
}

CRemblai Named(const std::string& name)
{
    if (name == "crest 100 x 6 m")
        return Crest(100.0, 6.0, 2.0, 0);
    if (name == "road") {
        // 40 x 300 m, 6 m high, 2/1 across and 3/1 along.
        CRemblai r = Crest(40.0, 300.0, 6.0, 0);
        r.bSymetrique = false;
        r.pentes[1] = {0.0, 0};
        r.pentes[2] = {0.0, 2};
        r.pentes[3] = {0.0, 2};
        return r;
    }
    if (name == "square 40 m")
        return Crest(40.0, 40.0, 2.0, 0);
    if (name == "square 900 m")
        return Crest(900.0, 900.0, 2.0, 0);
    if (name == "crest 5000 x 40 m")
        return Crest(5000.0, 40.0, 10.0, 2);
    if (name == "crest 1e6 x 40 m")
        return Crest(1e6, 40.0, 10.0, 2);
    if (name == "crest 1e6 x 1e6 m")
        return Crest(1e6, 1e6, 10.0, 2);
    if (name == "sample")
        return Crest(4.0, 6.0, 2.0, 0);
    if (name == "berm") {
        // 20 x 60 m, 4 m high, 2/1, a berm 1.5 m high and 3 m wide all round.
        CRemblai r = Crest(20.0, 60.0, 4.0, 0);
        r.bRisberme = true;
        r.dHauteurRisberme[0] = 1.5;
        r.dLargeurRisberme[0] = 3.0;
        return r;
    }
    if (name == "asymmetric berm") {
        // 30 x 80 m, 5 m high; upper slopes 1.5/1, 2/1, 3/1 and 40 % (2.5/1), lower 3/1, 2/1, 1.5/1,
        // 2/1; a berm 2 m high on both sides, 4, 5, 2 and 3 m wide.
        CRemblai r = Crest(30.0, 80.0, 5.0, 0);
        r.bSymetrique = false;
        r.bRisberme = true;
        r.pentes[0] = {0.0, 1};
        r.pentes[1] = {0.0, 0};
        r.pentes[2] = {0.0, 2};
        r.pentes[3] = {40.0, 4};
        r.pentes[4] = {0.0, 2};
        r.pentes[5] = {0.0, 0};
        r.pentes[6] = {0.0, 1};
        r.pentes[7] = {0.0, 0};
        r.dHauteurRisberme[0] = 2.0;
        r.dHauteurRisberme[1] = 2.0;
        r.dLargeurRisberme[0] = 4.0;
        r.dLargeurRisberme[1] = 5.0;
        r.dLargeurRisberme[2] = 2.0;
        r.dLargeurRisberme[3] = 3.0;
        return r;
    }
    if (name == "purge") {
        // 12 x 30 m, 3 m high, 2/1, its base 1 m down on a purge 0.5 m thick of 18 kN/m3.
        CRemblai r = Crest(12.0, 30.0, 3.0, 0);
        r.dProfondeurBase = 1.0;
        r.dEpaisseurPurge = 0.5;
        r.dPoidsVolumiquePurge = 18.0;
        return r;
    }
    // "preload and surcharge": 16 x 40 m, 3 m high, 3/1, 10 kPa on the crest and a preload 1.5 m high.
    CRemblai r = Crest(16.0, 40.0, 3.0, 2);
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.5;
    return r;
}

void ExpectIntegral(double got, double expected, const std::string& why)
{
    EXPECT_NEAR(got, expected, 1e-9 * std::fabs(expected)) << why;
}

} // namespace

TEST(FiniteEmbankmentStress, MatchesTheElasticIntegralOverTheFill)
{
    // Points under slopes near the surface, under the bulb of a narrow slope seen from wide crests,
    // beyond toes (5 mm and 10 m), at hips and corners, on berms, under a purge, a preload and a crest
    // surcharge; crests from 4 m to 1e6 m. The depth is below the natural ground (the loads act at the
    // base of the purge). Simpson's sum over steps of the base over 500 gave up to 18 % off (14.0042 kPa
    // at 0.225 m under the crest 100 x 6 m was 15.8376; 5.63355 at 12.025 m beyond the crest 5000 m
    // was 4.59876).
    struct Case {
        const char* embankment;
        double x, y, z;
        double fill, preload, surcharge;
    };
    const Case cases[] = {
    {"crest 100 x 6 m", 0, -5.6, 0.225, 14.004205178302534, 0, 0},
    {"crest 100 x 6 m", 20, 4.5, 0.12, 24.9994623872267, 0, 0},
    {"crest 100 x 6 m", 0, -7.0, 0.15, 0.47722362843481569, 0, 0},
    {"road", 26, 0, 0.175, 59.999998991311507, 0, 0},
    {"road", 26, 0, 3.0, 59.994939092046387, 0, 0},
    {"road", 35, 160, 1.0, 0.0890384270699007, 0, 0},
    {"road", 40, 160, 0.05, 1.1381353505810141e-06, 0, 0},
    {"square 40 m", 22, 0, 0.125, 19.999998339824149, 0, 0},
    {"square 40 m", 22, 22, 0.3, 18.662003092124046, 0, 0},
    {"square 40 m", 24.005, 0, 0.02, 0.042560398496436745, 0, 0},
    {"square 900 m", -453, 0, 2.5, 12.845449743140581, 0, 0},
    {"square 900 m", -454.005, 0, 0.02, 0.04256040457012001, 0, 0},
    {"crest 5000 x 40 m", 2540, 0, 12.025, 5.6335465633941446, 0, 0},
    {"crest 5000 x 40 m", 2540, 0, 0.1, 6.2947966258013357e-06, 0, 0},
    {"crest 1e6 x 40 m", 0, 35, 0.1, 99.999999864067718, 0, 0},
    {"crest 1e6 x 40 m", 500040, 0, 0.5, 0.00078558906340044142, 0, 0},
    {"crest 1e6 x 40 m", 200000.0, 60, 0.02, 5.2634991238936693e-08, 0, 0},
    {"crest 1e6 x 1e6 m", 0, 0, 30.0, 199.9999999999676, 0, 0},
    {"crest 1e6 x 1e6 m", 500015, 0, 0.1, 99.999999999992809, 0, 0},
    {"crest 1e6 x 1e6 m", 500030.005, 0, 0.02, 0.028373949540445694, 0, 0},
    {"sample", 1.995, 0, 0.02, 39.957438350588042, 0, 0},
    {"sample", 6.005, 0, 0.02, 0.042560064702481012, 0, 0},
    {"sample", 0, 7.005, 0.02, 0.042559896642978969, 0, 0},
    {"sample", 6, 7, 0.01, 0.0093230684797471798, 0, 0},
    {"berm", 14, 0, 0.3, 40.024180936992039, 0, 0},
    {"berm", 13.5, 37, 0.5, 29.9074540229952, 0, 0},
    {"berm", 24, 10, 0.15, 0.000321717946970438, 0, 0},
    {"berm", 0, 0, 0.1, 79.999986124630681, 0, 0},
    {"asymmetric berm", 20, 0, 0.2, 50.007796354559311, 0, 0},
    {"asymmetric berm", -25, 10, 0.4, 29.984975408264965, 0, 0},
    {"asymmetric berm", 5, 52, 0.25, 24.995919259431282, 0, 0},
    {"asymmetric berm", 30, 55, 1.0, 0.44446189365316147, 0, 0},
    {"purge", 9, 0, 2.0, 38.990896965656226, 0, 0},
    {"purge", 20, 0, 1.7, 0.00010802530927023815, 0, 0},
    {"purge", 0, 22, 1.6, 0.0029099135244240416, 0, 0},
    {"preload and surcharge", 7, 0, 0.2, 59.99450790482345, 6.6717012218390579, 9.9837982676422641},
    {"preload and surcharge", 8, 20, 0.1, 59.63775613509776, 0.062148792637370658, 2.499999734100196},
    {"preload and surcharge", 0, 25, 0.1, 26.666676079835348, 1.5277636690440356e-05, 1.5247281461657822e-05},
    {"preload and surcharge", 12, 5, 0.5, 33.331141355579717, 0.0040239773108700101, 0.0040085211363626886},
    };
    for (const Case& c : cases) {
        const CRemblai r = Named(c.embankment);
        double preload = 0.0, surcharge = 0.0;
        const double fill = r.ComputeStressIncrement(c.x, c.y, c.z, preload, surcharge);
        const std::string why = std::string(c.embankment) + " at (" + std::to_string(c.x) + ", " +
                                std::to_string(c.y) + ") z = " + std::to_string(c.z);
        ExpectIntegral(fill, c.fill, why);
        if (r.bPrechargement)
            ExpectIntegral(preload, c.preload, why + ", preload");
        if (r.bSurcharge)
            ExpectIntegral(surcharge, c.surcharge, why + ", surcharge");
    }
}

TEST(FiniteEmbankmentStress, FiveCrestsAtEightPointsAndSixDepths)
{
    // Crests 2, 50, 100, 500 and 5000 m wide, 40 m long, 10 m high on 3/1 slopes: under the crest's
    // centre, its edge, the middle of the side slope, 10 m beyond the side toe, the crest's end, the
    // middle of the end slope, 10 m beyond the end toe and the crest's corner, at 0.1, 0.25, 1, 2.5,
    // 12.025 and 30 m; and 2 cm down 5 mm inside the crest's edge, on it and 5 mm beyond the toe.
    struct Grid {
        double crest;
        double deep[8][6];
        double shallow[3];
    };
    const Grid grids[] = {
        {2.0,
         {{199.99859428334247, 199.97869762640264, 199.08976811896662, 194.45033238776702, 156.39029949175114, 96.770185643114786},
          {199.78761740703763, 199.46675497089859, 197.72422235989691, 193.20165475150208, 156.05054977794805, 96.668056181361209},
          {99.999997227535744, 99.999956685069847, 99.997233344797991, 99.957245496617759, 96.294648563011918, 74.143667045036551},
          {6.149093314241884e-06, 9.6045137705443246e-05, 0.0061078015679710326, 0.092159716237167177, 5.3997510603667109, 19.519055405102471},
          {199.7868611547446, 199.45534181484265, 197.26671414040567, 190.90979292213979, 146.29111434550163, 85.946411223842588},
          {99.999989557060815, 99.999836880227321, 99.98961844629109, 99.842689793784132, 90.285239489838062, 60.154380285916119},
          {5.6387361983548663e-06, 8.8071474133220509e-05, 0.0055982477635161962, 0.084264010483705382, 4.6863063303660102, 14.940376349728957},
          {199.63762541812338, 199.0925643748773, 196.27647337326459, 189.959098942011, 146.01038077371348, 85.859567875138964}},
         {199.97162462701226, 199.95755727179133, 0.028373942756838678}},
        {50.0,
         {{199.99999575981707, 199.99993375282963, 199.9957666710591, 199.934416249511, 194.03326788398812, 154.44160687397218},
          {199.78779222602185, 199.46946503798955, 197.87675366202419, 194.67661684225561, 172.97175859630352, 128.8097710735486},
          {99.999998908525768, 99.999982946739081, 99.998909759760593, 99.983066511582535, 98.371255478193987, 85.60321077941623},
          {6.2820117398409899e-06, 9.8121921332766811e-05, 0.0062406394464515971, 0.094228654831255976, 5.6117959988063415, 21.751649304361877},
          {199.78779288418212, 199.46947532019385, 197.87740995604193, 194.68671897156474, 173.7602316093932, 132.24499579232869},
          {99.99999922887902, 99.999987951756353, 99.999229507677526, 99.988012878057873, 98.801919161489707, 88.115869813767077},
          {6.3471152637997276e-06, 9.9139115662473835e-05, 0.0063056847970373048, 0.095240187946289898, 5.7115135351721822, 22.629838249637153},
          {199.63774191374176, 199.09437084717888, 196.37862989899344, 190.96255327474523, 158.36495524411959, 111.85663227472794}},
         {199.97162603469266, 199.95755867237648, 0.028373945173647303}},
        {100.0,
         {{199.99999685747326, 199.99995090231977, 199.99686265354072, 199.95140342123659, 195.58455278198622, 165.43922217922361},
          {199.78779230293992, 199.46946623980574, 197.87683054522293, 194.67781525785847, 173.09708978647933, 130.24499365976897},
          {99.99999894054163, 99.999983446979058, 99.998941766163426, 99.98356582916459, 98.424601017071765, 86.275866146642031},
          {6.2920524427094836e-06, 9.8278805875570943e-05, 0.0062506784122426974, 0.094385369855083556, 5.6288219963269377, 21.984635553698524},
          {199.78779374412284, 199.4694887557695, 197.87826869298854, 194.70003775120352, 174.99571177701395, 141.47619811489068},
          {99.99999974116659, 99.999995955794986, 99.999741247442202, 99.995963678764298, 99.569663570913491, 94.592127375967237},
          {6.5074959614154019e-06, 0.00010164498458020472, 0.0064659696129413082, 0.097736716731961853, 5.9675853916491768, 25.319191203170771},
          {199.63774198184223, 199.09437191122356, 196.37869797014818, 190.96361446751757, 158.47629397196673, 113.15000435017515}},
         {199.97162603530822, 199.95755867299178, 0.028373945296966872}},
        {500.0,
         {{199.9999970285034, 199.99995357460534, 199.99703361164438, 199.9540686896388, 195.86455859389156, 168.72419771284373},
          {199.7877923118416, 199.46946637889266, 197.8768394457268, 194.67795423600566, 173.11228935381493, 130.46030401546193},
          {99.999998946019772, 99.999983532574106, 99.998947243742592, 99.983651372087422, 98.433992310199443, 86.411532124689899},
          {6.2947792881854813e-06, 9.8321412681378988e-05, 0.0062534050709618684, 0.094427958428230221, 5.6335164397777824, 22.053892822537087},
          {199.78779389676845, 199.4694911408067, 197.87842127799973, 194.70241688266097, 175.24646586633588, 144.46038684346325},
          {99.999999863429636, 99.999997866119344, 99.999863467500134, 99.997869812600015, 99.771793713334858, 97.063579325194894},
          {6.5783626354473093e-06, 0.0001027522611805957, 0.0065368179689693617, 0.098842206520155712, 6.0862986670273669, 26.85678900308972},
          {199.63774199036632, 199.09437204441224, 196.37870649324339, 190.96374755461866, 158.4908551134547, 113.35669590585766}},
         {199.97162603537942, 199.95755867306301, 0.028373945325399826}},
        {5000.0,
         {{199.99999702915937, 199.99995358485455, 199.99703426758191, 199.95407893739909, 195.86569531586136, 168.74154018800562},
          {199.78779231186485, 199.46946637925751, 197.87683946908379, 194.67795460094612, 173.1123299310336, 130.4609311303868},
          {99.99999894604062, 99.999983532899606, 99.998947264575193, 99.983651697587064, 98.434028503793741, 86.412091637573667},
          {6.2947966258013357e-06, 9.8321683581550288e-05, 0.0062534224084854441, 0.094428229319391099, 5.6335465633941446, 22.054358681773195},
          {199.78779389741845, 199.46949115096334, 197.87842192800906, 194.70242703781051, 175.24759233425544, 144.47757441509123},
          {99.999999864067689, 99.999997876088969, 99.999864105541434, 99.997879780784928, 99.77289947931925, 97.080454095383075},
          {6.5789680784878771e-06, 0.00010276172121695472, 0.0065374233985538406, 0.098851665242567194, 6.0873480164393632, 26.872810876792094},
          {199.63774199038954, 199.09437204477632, 196.37870651654268, 190.96374791865793, 158.49089559052547, 113.35732147715916}},
         {199.97162603538004, 199.95755867306326, 0.028373945325238854}},
    };
    const double depths[6] = {0.1, 0.25, 1.0, 2.5, 12.025, 30.0};
    for (const Grid& g : grids) {
        const CRemblai r = Crest(g.crest, 40.0, 10.0, 2);
        const double b = g.crest / 2.0;
        const double points[8][2] = {{0, 0}, {b, 0}, {b + 15, 0}, {b + 40, 0}, {0, 20}, {0, 35}, {0, 60}, {b, 20}};
        for (int p = 0; p < 8; ++p) {
            for (int k = 0; k < 6; ++k) {
                double preload = 0.0, surcharge = 0.0;
                ExpectIntegral(r.ComputeStressIncrement(points[p][0], points[p][1], depths[k], preload, surcharge),
                               g.deep[p][k],
                               "crest " + std::to_string(g.crest) + ", point " + std::to_string(p) + ", z = " +
                                   std::to_string(depths[k]));
            }
        }
        const double near[3] = {b - 0.005, b, b + 30.005};
        for (int p = 0; p < 3; ++p) {
            double preload = 0.0, surcharge = 0.0;
            ExpectIntegral(r.ComputeStressIncrement(near[p], 0.0, 0.02, preload, surcharge), g.shallow[p],
                           "crest " + std::to_string(g.crest) + ", 2 cm down, point " + std::to_string(p));
        }
    }
}
